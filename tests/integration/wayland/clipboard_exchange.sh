# Text goes both ways between the library and wl-clipboard, the peer program
# of the session: what one sets, the other reads, byte for byte.
. "$(dirname "$0")/../lib/sway.sh"
sway_start
sway_install "$1/tests/clipboard_get" "$1/tests/clipboard_set"

# The library's reading, or "(none)" when it gives no text.
library_text() { as_sway timeout 10 "$bin/clipboard_get" || echo "(none)"; }

big="$SWAY_DIR/big"
head -c 262144 /dev/urandom | base64 -w 76 >"$big"

# Set by wl-copy, read by the library.
while IFS='|' read -r name text; do
  printf "$text" | as_sway timeout 5 wl-copy || fail "$name: wl-copy failed"
  [ "$(library_text)" = "$(printf "$text")" ] || fail "$name: the library reads $(library_text | head -c 80)"
done <<'CASES'
plain|from wl-copy
UTF-8 and lines|caf\303\251 \342\202\254\nsecond line\ttab
CASES
as_sway timeout 5 wl-copy <"$big" || fail "wl-copy of a large text failed"
library_text | cmp -s - "$big" || fail "a large text set by wl-copy reads back otherwise"

# Set by the library, read by wl-paste.
while IFS='|' read -r name text expected; do
  printf "$text" | as_sway timeout 10 "$bin/clipboard_set" || fail "$name: clipboardSetText failed"
  [ "$(as_sway timeout 5 wl-paste --no-newline)" = "$(printf "$expected")" ] ||
    fail "$name: wl-paste gives $(as_sway timeout 5 wl-paste --no-newline 2>&1 | head -c 80)"
done <<'CASES'
plain|set here|set here
UTF-8 and lines|caf\303\251\nsecond line|caf\303\251\nsecond line
ends at the first NUL|ab\000cd|ab
CASES
as_sway timeout 10 "$bin/clipboard_set" <"$big" || fail "clipboardSetText of a large text failed"
as_sway timeout 5 wl-paste --no-newline | cmp -s - "$big" || fail "a large text set here reads back otherwise"

# No text on the clipboard: nothing at all, or an image only.
as_sway timeout 5 wl-copy --clear
[ "$(library_text)" = "(none)" ] || fail "a cleared clipboard gives $(library_text)"
printf '\211PNG\r\n\032\n' | as_sway timeout 5 wl-copy --type image/png
[ "$(library_text)" = "(none)" ] || fail "an image gives the text $(library_text)"
finish
