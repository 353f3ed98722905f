# shellcheck shell=bash
# The tool at a real terminal: what a person typing words sees.
. "$(dirname "$0")/../lib/tool.sh" "$1"

tmux_start "$(tool_command)"
tmux_wait_cursor 1 0
[ "$(tmux_screen | head -n 1)" = ">" ] || fail "the first screen is not the bare prompt"

tool_type -l 'help'; tmux_keys Enter
tmux_wait_for '1886152040'
screen=$(tmux_screen | head -n 3)
expected=$(printf '>help\n1886152040\n>')
[ "$screen" = "$expected" ] || fail "after help: $(printf '%q' "$screen")"

# Up recalls the word typed before: the same code again, and the word, not
# the arrow's escape bytes, on the screen.
tmux_wait_cursor 1 2
tool_type Up
tmux_wait_cursor 5 2
tmux_keys Enter
tmux_wait_cursor 1 4
screen=$(tmux_screen | head -n 5)
expected=$(printf '>help\n1886152040\n>help\n1886152040\n>')
[ "$screen" = "$expected" ] || fail "after Up: $(printf '%q' "$screen")"

# The line editing: the typo is erased, the missing letter put in its place,
# and Enter in the middle of the line takes all of it.
tool_type -l 'QUX'; tmux_keys BSpace; tmux_keys -l 'T'; tmux_keys Left; tmux_keys -l 'I'
tmux_keys Enter
status=$(tmux_wait_exit)
[ "$status" = 0 ] || fail "exit status $status"
tmux_screen | grep -qx '1953068401' || fail "quit's code not echoed"
finish
