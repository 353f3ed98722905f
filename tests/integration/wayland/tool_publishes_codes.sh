# shellcheck shell=bash
# The tool in a Wayland session: after it ends, wl-paste gives the code of
# the last word, and standard error says nothing.
. "$(dirname "$0")/../lib/sway.sh"
sway_start
sway_install "$1/app/cmdcode"

out=$(printf 'help\nquit\n' | as_sway timeout 20 "$bin/cmdcode" 2>"$SWAY_DIR/err"; echo "status=$?")
[ "$out" = "$(printf '>1886152040\n>1953068401\nstatus=0')" ] || fail "output $(printf '%q' "$out")"
[ -s "$SWAY_DIR/err" ] && fail "standard error: $(cat "$SWAY_DIR/err")"
[ "$(as_sway timeout 5 wl-paste --no-newline)" = 1953068401 ] ||
  fail "wl-paste gives $(as_sway timeout 5 wl-paste --no-newline 2>&1)"

# Every word is published, not only the last one.
printf 'help\n' | as_sway timeout 20 "$bin/cmdcode" >/dev/null
[ "$(as_sway timeout 5 wl-paste --no-newline)" = 1886152040 ] || fail "the second run's code is not there"
finish
