# shellcheck shell=bash
# Ctrl+D at the prompt ends the tool cleanly instead of reading empty lines,
# and ends the prompt's row: what the shell writes next starts a line of its
# own, rather than after ">". So does the end of input from a pipe when the
# dialogue shows on the terminal.
. "$(dirname "$0")/../lib/tool.sh" "$1"

tmux_start "$(tool_command)"
tmux_wait_cursor 1 0
tool_type -l 'q'; tmux_keys Enter
tmux_wait_for '113'
tmux_wait_cursor 1 2
tool_type C-d
status=$(tmux_wait_exit)
[ "$status" = 0 ] || fail "exit status $status"
# Had the end of input been read as empty lines, their code 0 would show.
tmux_screen -S - | grep -qx '0' && fail "the end of input was read as an empty line"

# The tool run from a shell that writes its own prompt when the tool ends.
# The screen is read with its history: the pane's end may scroll it.
# The command starts once the pane stays after its end, for the reading.
new_pane() {
  tmux_stop
  # shellcheck disable=SC2034 # read by tmux_cmd (tmux.sh)
  TMUX_SOCKET="cmdcode-test-$$-$RANDOM"
  rm -f "$work/go"
  tmux_start "until [ -e $(printf '%q' "$work/go") ]; do sleep 0.02; done; $1; printf 'shell-prompt'"
  touch "$work/go"
}
tool_run=$(tool_command)
tool_run=${tool_run#exec }

new_pane "$tool_run"
tmux_wait_for '>'
# The shell's one child now is the tool.
shell=$(tmux_format '#{pane_pid}')
tool_pid=$(tr -d ' ' <"/proc/$shell/task/$shell/children")
tmux_wait_blocked "$tool_pid"
tmux_keys C-d
tmux_wait_exit >/dev/null
screen=$(tmux_screen -S -)
{ grep -qx '>' <<<"$screen" && grep -qx 'shell-prompt' <<<"$screen"; } ||
  fail "Ctrl+D: the shell's prompt does not start its own line"

new_pane "printf 'help\\n' | $tool_run"
tmux_wait_exit >/dev/null
screen=$(tmux_screen -S -)
{ grep -qx '>1886152040' <<<"$screen" && grep -qx '>' <<<"$screen" && grep -qx 'shell-prompt' <<<"$screen"; } ||
  fail "input from a pipe: the shell's prompt does not start its own line"
finish
