# shellcheck shell=bash
# Text printed above the prompt from another thread, and secret reads, at a
# real terminal: the cases shared with the Windows build, then a change of
# the window's width while the ticks come.
. "$(dirname "$0")/../lib/console_probe.sh" "$1"

. "$(dirname "$0")/../lib/line_editor_cases.sh"
. "$(dirname "$0")/../lib/above_prompt_cases.sh"
start_probe() { tmux_start "$(probe_command "$@")"; }
wait_for_read() { tmux_wait_blocked; }

ticks_above_case
secret_read_case posix

# A narrower window while ticks come: the line wraps below the ticks, whole.
# tmux keeps the cursor's row when it reflows, so the ticks above it give the
# reflowed line room.
new_server
rm -f "$work/ticking"
start_probe write '> ' ticks 6 300 "$work/ticking" read-line
type_lines
press "L:$long"
: >"$work/ticking"
wait_count '^tick 1$' 1
press width:40
wait_count '^tick 5$' 1
ticks_then "> ${long:0:38};${long:38}" 5
press Enter
[ "$(delivered_line 1)" = "line [$long] ok" ] || fail "ticks in a narrower window: $(delivered_line 1)"
finish
