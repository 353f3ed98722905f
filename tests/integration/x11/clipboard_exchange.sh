# shellcheck shell=bash
# The library and xclip, each reading what the other put on the CLIPBOARD
# selection, from separate processes.
. "$(dirname "$0")/../lib/xvfb.sh"
helpers="$1/tests"
xvfb_start

# Nobody owns the selection yet.
"$helpers/clipboard_get" >/dev/null && fail "a text read from an empty display"

# set_with_library NAME INPUT EXPECTED: INPUT (printf format) goes to
# clipboardSetText whole, NULs included; EXPECTED is a printf format too.
# shellcheck disable=SC2059 # the formats carry the NULs an argument cannot
set_with_library() {
  printf "$2" | timeout 10 "$helpers/clipboard_set" || fail "$1: clipboardSetText gave false"
  [ "$(x11_clipboard; echo .)" = "$(printf "$3.")" ] || fail "$1: xclip reads $(x11_clipboard | od -c)"
}
set_with_library "plain"            'hello, x11'        'hello, x11'
set_with_library "lines and blanks" ' two\nlines \n'    ' two\nlines \n'
set_with_library "ends at a NUL"    'ab\000cd'          'ab'
set_with_library "empty"            ''                  ''
set_with_library "8-bit bytes"      'caf\351'           'caf\351'

# offers NAME TEXT TARGET...: TEXT (a printf format) set with the library is
# given as each TARGET, TARGETS lists exactly those (and itself and
# TIMESTAMP), and every other text target is refused: no text goes out under
# a name that makes its reader take its bytes for others. STRING and TEXT,
# Latin-1 by X11's rules, give it converted to Latin-1.
text_targets=(UTF8_STRING 'text/plain;charset=utf-8' STRING TEXT text/plain)
# shellcheck disable=SC2059 # TEXT is a printf format
offers() {
  local name=$1 text target listed out
  text=$(printf "$2.")
  shift 2
  printf %s "${text%.}" | timeout 10 "$helpers/clipboard_set" || fail "$name: clipboardSetText gave false"
  listed=$(timeout 10 xclip -selection clipboard -out -t TARGETS | sort)
  [ "$listed" = "$(printf '%s\n' TARGETS TIMESTAMP "$@" | sort)" ] ||
    fail "$name: TARGETS lists $(printf '%q' "$listed")"
  [ "$(x11_clipboard_xsel; echo .)" = "$text" ] || fail "$name: xsel reads $(x11_clipboard_xsel | od -c)"
  for target in "${text_targets[@]}"; do
    out=$(timeout 10 xclip -selection clipboard -out -t "$target" 2>/dev/null; echo ".$?")
    expected=$text
    case $target in
      STRING | TEXT) expected=$(printf %s "${text%.}" | iconv -f UTF-8 -t ISO-8859-1 2>/dev/null; echo .) ;;
    esac
    if printf '%s\n' "$@" | grep -qxF "$target"; then
      [ "$out" = "${expected}0" ] || fail "$name: as $target xclip reads $(printf '%q' "$out")"
    else
      [ "$out" = ".1" ] || fail "$name: as $target, which it is not offered as, xclip reads $(printf '%q' "$out")"
    fi
  done
}
offers "7-bit"  'plain, 7-bit ~' "${text_targets[@]}"
offers "Latin-1 in UTF-8" 'd\303\251j\303\240 \302\240\303\277' UTF8_STRING 'text/plain;charset=utf-8' STRING TEXT
offers "beyond Latin-1" 'd\303\251j\303\240 \342\234\223' UTF8_STRING 'text/plain;charset=utf-8'
offers "8-bit bytes, not UTF-8" 'caf\351' UTF8_STRING 'text/plain;charset=utf-8'
timeout 10 xclip -selection clipboard -out -t image/png >/dev/null 2>&1 && fail "image/png was given"

# get_with_library NAME TEXT [TYPE]: TEXT set with xclip (offered only as
# TYPE when one is given), read by clipboardGetText.
get_with_library() {
  x11_clipboard_set "$2" ${3:+"$3"} || fail "$1: xclip could not set the text"
  out=$(timeout 10 "$helpers/clipboard_get"; echo ".$?")
  [ "$out" = "$2.0" ] || fail "$1: clipboardGetText gave $(printf '%q' "$out")"
}
get_with_library "plain"            'from xclip'
get_with_library "lines"            "$(printf 'first\nsecond\n ')"
get_with_library "empty"            ''
get_with_library "UTF-8 only"       'déjà vu, 日本語 ✓'  UTF8_STRING
get_with_library "STRING only"      'plain bytes'        STRING

# A text of 1 MiB, more than one plain X request holds, goes both ways byte
# for byte; readers of both programs get it from the library. (Larger texts:
# large_texts.sh.)
big="$X11_RUNTIME/big"
head -c 786432 /dev/urandom | base64 -w 64 >"$big"
[ "$(wc -c <"$big")" -ge 1048576 ] || fail "the big text is only $(wc -c <"$big") bytes"
timeout 20 "$helpers/clipboard_set" <"$big" || fail "big text: clipboardSetText gave false"
timeout 20 xclip -selection clipboard -out | cmp -s - "$big" || fail "big text: xclip reads another text"
timeout 20 xsel --clipboard --output | cmp -s - "$big" || fail "big text: xsel reads another text"
timeout 20 "$helpers/clipboard_get" | cmp -s - "$big" || fail "big text: read back by the library"
# Several readers at once, each with a transfer of its own.
readers=()
for reader in 1 2 3 4; do
  timeout 20 xclip -selection clipboard -out >"$X11_RUNTIME/read$reader" &
  readers+=($!)
done
wait "${readers[@]}"
for reader in 1 2 3 4; do
  cmp -s "$X11_RUNTIME/read$reader" "$big" || fail "big text: reader $reader of 4 at once got another text"
done
timeout 20 xclip -selection clipboard -in <"$big" >/dev/null 2>&1 || fail "xclip could not set the big text"
deadline=$((SECONDS + 10))
until timeout 20 xclip -selection clipboard -out 2>/dev/null | cmp -s - "$big"; do
  [ $SECONDS -ge $deadline ] && die "xclip did not take the selection with the big text"
  sleep 0.05
done
timeout 20 "$helpers/clipboard_get" | cmp -s - "$big" || fail "big text: clipboardGetText gave another text"

# Clearing leaves the selection without an owner, whoever held it: nobody
# reads a text afterwards, not even an empty one.
for setter in library xclip; do
  if [ $setter = library ]; then
    printf 'to clear' | timeout 10 "$helpers/clipboard_set" || fail "clipboardSetText gave false"
  else
    x11_clipboard_set 'to clear' || fail "xclip could not set the text"
  fi
  timeout 10 "$helpers/clipboard_clear" || fail "set by $setter: clipboardClear gave false"
  timeout 10 xclip -selection clipboard -out >/dev/null 2>&1 && fail "set by $setter: xclip reads a text after the clear"
  "$helpers/clipboard_get" >/dev/null && fail "set by $setter: clipboardGetText gives a text after the clear"
  # The clipboard works as before afterwards.
  printf 'after' | timeout 10 "$helpers/clipboard_set" || fail "set by $setter: clipboardSetText after the clear gave false"
  [ "$(x11_clipboard)" = after ] || fail "set by $setter: after the clear xclip reads '$(x11_clipboard)'"
done
# Only the latest owner process is left: the others ended as the selection
# was taken from them.
wait_for_processes "$helpers/clipboard_set" 1 ||
  fail "owner processes left: $(our_processes "$helpers/clipboard_set")"

# One process reads back what it set, clears it (its owner process ends),
# and sets again (through a new one).
steps=$(timeout 20 "$helpers/clipboard_steps" set:one get clear get set:two get set:three)
[ "$steps" = "$(printf 'set 1\nget one\nclear 1\nget -\nset 1\nget two\nset 1')" ] ||
  fail "one process: $(printf '%q' "$steps")"
[ "$(x11_clipboard)" = three ] || fail "one process: xclip reads '$(x11_clipboard)'"

# A process that closes every descriptor and opens a socket of its own, which
# takes the number its owner channel had: nothing goes into that socket, and
# the next text goes to a new owner process.
steps=$(timeout 20 "$helpers/clipboard_steps" set:one reopen set:two peer)
[ "$steps" = "$(printf 'set 1\nreopen 1\nset 1\npeer 0')" ] || fail "closed descriptors: $(printf '%q' "$steps")"
[ "$(x11_clipboard)" = two ] || fail "closed descriptors: xclip reads '$(x11_clipboard)'"
wait_for_processes "$helpers/clipboard_steps" 1 ||
  fail "owner processes left: $(our_processes "$helpers/clipboard_steps")"

# Content that is not text is no text.
x11_clipboard_set "$(printf '\211PNG')" image/png || fail "xclip could not set an image"
"$helpers/clipboard_get" >/dev/null && fail "an image was read as text"
finish
