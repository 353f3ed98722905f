# shellcheck shell=bash
# Text goes both ways between the library, which reaches the compositor
# itself (its PATH is empty: no wl-clipboard program to run), and
# wl-clipboard, the peer programs of the session: what one sets, the other
# reads, byte for byte.
. "$(dirname "$0")/../lib/sway.sh"
sway_start
sway_install "$1/tests/clipboard_get" "$1/tests/clipboard_set" "$1/tests/clipboard_clear" \
  "$1/tests/clipboard_steps"

# The library says which clipboard it reaches: the compositor's own.
reach=$(bare 10 "$bin/clipboard_steps" reach)
[ "$reach" = "reach 1 the Wayland clipboard of WAYLAND_DISPLAY=$WAYLAND_DISPLAY" ] ||
  fail "clipboardReach: $reach"

# The library's reading, or "(none)" when it gives no text.
library_text() { bare 10 "$bin/clipboard_get" || echo "(none)"; }
paste() { as_sway timeout 10 wl-paste --no-newline "$@" 2>/dev/null; }

big="$SWAY_DIR/big"
head -c 786432 /dev/urandom | base64 -w 76 >"$big"  # 1 MiB and more
[ "$(stat -c %s "$big")" -gt 1048576 ] || die "the large text is too small"

# Set by wl-copy, read by the library.
# shellcheck disable=SC2059 # the texts are printf formats, escapes and all
while IFS='|' read -r name text; do
  printf "$text" | as_sway timeout 5 wl-copy || fail "$name: wl-copy failed"
  [ "$(library_text)" = "$(printf "$text")" ] || fail "$name: the library reads $(library_text | head -c 80)"
done <<'CASES'
plain|from wl-copy
UTF-8 and lines|caf\303\251 \342\202\254\nsecond line\ttab
CASES
as_sway timeout 5 wl-copy <"$big" || fail "wl-copy of a large text failed"
library_text | cmp -s - "$big" || fail "a large text set by wl-copy reads back otherwise"
# Offered as a type of its own alone, the text is still found.
printf 'typed' | as_sway timeout 5 wl-copy --type UTF8_STRING
[ "$(library_text)" = typed ] || fail "a text offered as UTF8_STRING alone reads $(library_text)"

# Set by the library, read by wl-paste: as each type it is offered as, and
# the types are the text types, the Latin-1 ones (TEXT, STRING, converted)
# for text whose characters are all in Latin-1, and the text's length in
# bytes, which a reader of this library checks what it got against.
# shellcheck disable=SC2059 # the texts are printf formats, escapes and all
while IFS='|' read -r name text expected types; do
  printf "$text" | bare 10 "$bin/clipboard_set" || fail "$name: clipboardSetText failed"
  [ "$(paste)" = "$(printf "$expected")" ] || fail "$name: wl-paste gives $(paste | head -c 80)"
  listed=$(paste --list-types | tr '\n' ',')
  [ "$listed" = "$types" ] || fail "$name: offered as $listed"
  IFS=, read -ra offered <<<"$types"
  for type in "${offered[@]}"; do
    case $type in
      application/x-cmdcode-text-length*) continue ;;
      TEXT | STRING) want=$(printf "$expected" | iconv -f UTF-8 -t ISO-8859-1) ;;
      *) want=$(printf "$expected") ;;
    esac
    [ "$(paste --type "$type")" = "$want" ] || fail "$name: as $type wl-paste gives $(paste --type "$type")"
  done
done <<'CASES'
plain|set here|set here|text/plain;charset=utf-8,text/plain,UTF8_STRING,TEXT,STRING,application/x-cmdcode-text-length;bytes=8,
Latin-1 in UTF-8, and lines|caf\303\251\nsecond line|caf\303\251\nsecond line|text/plain;charset=utf-8,text/plain,UTF8_STRING,TEXT,STRING,application/x-cmdcode-text-length;bytes=17,
beyond Latin-1|caf\303\251 \342\234\223|caf\303\251 \342\234\223|text/plain;charset=utf-8,text/plain,UTF8_STRING,application/x-cmdcode-text-length;bytes=9,
ends at the first NUL|ab\000cd|ab|text/plain;charset=utf-8,text/plain,UTF8_STRING,TEXT,STRING,application/x-cmdcode-text-length;bytes=2,
CASES
bare 20 "$bin/clipboard_set" <"$big" || fail "clipboardSetText of a large text failed"
paste | cmp -s - "$big" || fail "a large text set here reads back otherwise"
# Four readers at once, each given the whole text, none held up by another
# that does not read yet.
readers=()
for reader in 1 2 3 4; do
  paste >"$SWAY_DIR/reader$reader" &
  readers+=($!)
done
wait "${readers[@]}"
for reader in 1 2 3 4; do
  cmp -s "$SWAY_DIR/reader$reader" "$big" || fail "reader $reader of four got $(stat -c %s "$SWAY_DIR/reader$reader") bytes"
done
# A reader that stops taking the text (its output is not read for a while)
# holds up no other: the next one has it all well before the first goes on.
{ paste | { sleep 6; cat >/dev/null; }; } &
stalled=$!
sleep 1
as_sway timeout 4 wl-paste --no-newline 2>/dev/null | cmp -s - "$big" ||
  fail "a reader beside a stalled one did not get the whole text in time"
wait "$stalled"
# One of ours among them: the library reads what it set itself.
library_text | cmp -s - "$big" || fail "the library reads its own large text otherwise"

# Cleared by the library: no text, whoever set it.
printf 'to clear' | bare 10 "$bin/clipboard_set"
bare 10 "$bin/clipboard_clear" || fail "clipboardClear failed on our own text"
[ -z "$(paste --list-types)" ] || fail "after clearing our text wl-paste lists $(paste --list-types)"
printf 'theirs' | as_sway timeout 5 wl-copy
bare 10 "$bin/clipboard_clear" || fail "clipboardClear failed on wl-copy's text"
[ -z "$(paste --list-types)" ] || fail "after clearing wl-copy's text wl-paste lists $(paste --list-types)"

# No text on the clipboard: nothing at all, or an image only.
as_sway timeout 5 wl-copy --clear
[ "$(library_text)" = "(none)" ] || fail "a cleared clipboard gives $(library_text)"
printf '\211PNG\r\n\032\n' | as_sway timeout 5 wl-copy --type image/png
[ "$(library_text)" = "(none)" ] || fail "an image gives the text $(library_text)"
finish
