# shellcheck shell=bash
# A compositor that has gone away, or stopped answering, hangs no call: the
# tool still echoes every code, says once that the clipboard refused it, and
# ends; the library's calls (set, get, clear) fail within their bound;
# nothing of ours is left waiting on the compositor, and a text that was
# refused never turns up later. The library reaches the compositor itself:
# its PATH is empty.
. "$(dirname "$0")/../lib/sway.sh"
sway_start
sway_install "$1/app/cmdcode" "$1/tests/clipboard_get" "$1/tests/clipboard_set" \
  "$1/tests/clipboard_clear"

# run_tool NAME LIMIT: help then quit through the tool, within LIMIT seconds.
run_tool() {
  local out
  out=$(printf 'help\nquit\n' | bare "$2" "$bin/cmdcode" 2>"$SWAY_DIR/err"; echo "status=$?")
  [ "$out" = "$(printf '>1886152040\n>1953068401\nstatus=0')" ] ||
    fail "$1: $(printf '%q' "$out") (status 124: it did not end within $2 s)"
  { [ "$(wc -l <"$SWAY_DIR/err")" = 1 ] && grep -q 'could not be put on the Wayland clipboard' "$SWAY_DIR/err"; } ||
    fail "$1: standard error $(cat "$SWAY_DIR/err")"
}

# run_calls NAME LIMIT WHY: a read and a set through the library fail, and a
# clear ends (clipboardClear tells only whether the clipboard could be
# opened), each within LIMIT seconds; the read's clipboardFailure() is WHY.
run_calls() {
  local status helper
  for helper in clipboard_get clipboard_set clipboard_clear; do
    echo refused | bare "$2" "$bin/$helper" >/dev/null 2>"$SWAY_DIR/why"
    status=$?
    if [ $helper = clipboard_get ] && [ "$(cat "$SWAY_DIR/why")" != "$3" ]; then
      fail "$1: clipboardFailure() said $(printf '%q' "$(cat "$SWAY_DIR/why")")"
    fi
    case $helper:$status in
      clipboard_clear:0 | *:1) ;;
      *) fail "$1: $helper ended with status $status (124: it hung)" ;;
    esac
  done
}

# Stopped: the socket still takes connections, and nothing answers them.
printf 'before' | as_sway timeout 5 wl-copy 2>/dev/null  # its server complains when sway goes
kill -STOP "$SWAY_PID"
run_tool "stopped compositor" 20
run_calls "stopped compositor" 10 \
  "the compositor at WAYLAND_DISPLAY=$WAYLAND_DISPLAY did not answer in time"
# The programs that were waiting on it have been ended at their bound.
leftovers=$(sway_leftovers | xargs -r ps -o pid=,comm= -p | grep -v wl-copy)
[ -z "$leftovers" ] || fail "left waiting: $leftovers"
kill -CONT "$SWAY_PID"
# What was refused does not turn up once the compositor answers again.
[ "$(as_sway timeout 5 wl-paste --no-newline)" = before ] ||
  fail "after the stop the clipboard holds $(as_sway timeout 5 wl-paste --no-newline 2>&1)"

# Gone: the socket is there and nobody listens; then not even the socket.
{
  kill -KILL "$SWAY_PID"
  wait "$SWAY_PID"
} 2>/dev/null
SWAY_PID=""
run_tool "compositor killed" 20
run_calls "compositor killed" 10 \
  "no compositor with a data-control protocol could be reached at WAYLAND_DISPLAY=$WAYLAND_DISPLAY (is it running, and may this user connect to it?)"
rm -f "$SWAY_DIR/$WAYLAND_DISPLAY"
run_tool "no socket" 20
run_calls "no socket" 10 \
  "no compositor with a data-control protocol could be reached at WAYLAND_DISPLAY=$WAYLAND_DISPLAY (is it running, and may this user connect to it?)"
finish
