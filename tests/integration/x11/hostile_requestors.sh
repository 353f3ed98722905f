# shellcheck shell=bash
# Requestors that start INCR transfers with the library's owner process and
# never continue them (40,000 of them): the owner keeps no more than its
# limit under way, ending the ones that have waited longest, and still
# serves the next paste whole.
. "$(dirname "$0")/../lib/xvfb.sh"
helpers="$1/tests"
xvfb_start

# More than one property takes (4,000,000 bytes), so that every answer is
# an INCR transfer.
big="$X11_RUNTIME/big"
head -c $((3 << 20)) /dev/urandom | base64 -w 64 >"$big"
timeout 20 "$helpers/clipboard_set" <"$big" || die "clipboardSetText gave false"

# starts COUNT: COUNT transfers started and left; the first of them has
# waited longest, so past the limit it is gone, and the latest one goes on.
starts() {
  local out
  out=$(timeout 300 "$helpers/x11_hostile_client" incr-starts "$1")
  [ "$out" = "$(printf 'started %s\nfirst dropped\nlast continued' "$1")" ] ||
    fail "the owner with $1 transfers started: $(printf '%q' "$out")"
}
starts 2000
starts 40000

timeout 20 xclip -selection clipboard -out | cmp -s - "$big" || fail "xclip reads another text afterwards"
timeout 20 "$helpers/clipboard_get" | cmp -s - "$big" || fail "clipboardGetText gives another text afterwards"
timeout 20 "$helpers/clipboard_set" <<<"after" || fail "clipboardSetText afterwards gave false"
[ "$(x11_clipboard)" = after ] || fail "after a new text xclip reads '$(x11_clipboard | head -c 80)'"
finish
