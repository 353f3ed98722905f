# shellcheck shell=bash
# A client that asks the owner of a 1 MiB text for it 1,100 times and reads
# none of it fills the owner's 1,024 transfers. The readers after it are
# refused with nothing sent, which the library's own read reports as a
# failure with its cause rather than as an empty text; wl-paste cannot tell
# a refusal from an empty text. (That a short text still goes whole past the
# limit is shown by PipeTransfersTest: each process starts an owner of its
# own, so a code published here would meet a fresh one.)
. "$(dirname "$0")/../lib/sway.sh"
sway_start
sway_install "$1/tests/clipboard_get" "$1/tests/clipboard_set" "$1/tests/wayland_hoarder"

hoarder=""
# shellcheck disable=SC2016 # expanded when the step runs
on_exit 'stop_process "$hoarder"'

# hoard TEXT_FILE: the library publishes the text, and the hoarder starts
# its transfers and keeps them.
hoard() {
  stop_process "$hoarder"
  bare 20 "$bin/clipboard_set" <"$1" || die "clipboardSetText failed"
  : >"$SWAY_DIR/hoarder.out"
  bare 600 "$bin/wayland_hoarder" 1100 >"$SWAY_DIR/hoarder.out" 2>&1 &
  hoarder=$!
  local deadline=$((SECONDS + 60))
  until grep -q "hoarding 1100" "$SWAY_DIR/hoarder.out"; do
    kill -0 "$hoarder" 2>/dev/null || die "the hoarder ended: $(cat "$SWAY_DIR/hoarder.out")"
    [ $SECONDS -ge $deadline ] && die "the hoarder did not start its transfers"
    sleep 0.1
  done
}

large="$SWAY_DIR/large"
head -c 786432 /dev/urandom | base64 -w 76 >"$large"
hoard "$large"
bare 20 "$bin/clipboard_get" >"$SWAY_DIR/got" 2>"$SWAY_DIR/why" &&
  fail "past the limit the library read $(wc -c <"$SWAY_DIR/got") bytes as a success"
[ "$(cat "$SWAY_DIR/why")" = "the program that owns the selection on the Wayland clipboard of WAYLAND_DISPLAY=$WAYLAND_DISPLAY ended the text before all of it had come (it may be serving too many readers)" ] ||
  fail "past the limit clipboardFailure() said $(printf '%q' "$(cat "$SWAY_DIR/why")")"
got=$(as_sway timeout 10 wl-paste --no-newline 2>/dev/null | wc -c)
echo "past the limit wl-paste gets $got bytes"
[ "$got" = 0 ] || [ "$got" = "$(wc -c <"$large")" ] || fail "past the limit wl-paste got a cut text of $got bytes"
finish
