# shellcheck shell=bash disable=SC2154 # work, WINE and probe come from the script
# The console probe under Wine for the line editor's shared cases
# (lib/line_editor_cases.sh): how keys are sent, how the probe starts, and
# how a script tells that its read has begun. Sourced after
# lib/console_probe.sh and lib/wine.sh, once wine_use_prefix has run.

TMUX_TIMEOUT=30  # Wine starts a console program in a few seconds
probe="$WINDOWS_BUILD/tests/console_probe.exe"
. "$(dirname "${BASH_SOURCE[0]}")/../../lib/line_editor_cases.sh"

# Wine's console knows Home and End from a terminal only in their SS3 form
# (ESC O H, ESC O F), and tmux sends another.
send_key() {
  case $1 in
    Home) tmux_keys -l $'\eOH' ;;
    End) tmux_keys -l $'\eOF' ;;
    *) tmux_keys "$1" ;;
  esac
}
# The probe writes its log in the folder it starts in, named as Windows
# names files.
start_probe() { tmux_start "cd $(printf %q "$work") && $(wine_command "$probe" log "$@")"; }
# Wine's process sleeps in many waits, so its state does not tell that the
# read has begun, and the log names the read only before it discards what
# was typed ahead, which on a loaded machine comes seconds later. A key the
# read draws tells: once the prompt stands on row ROW (0 unless given), a
# blank, sent again until the cursor moves past the prompt, then taken back
# with Backspace as many times as it was drawn.
# shellcheck disable=SC2120 # most callers wait on the first row
wait_for_read() {
  local row=${1:-0} deadline=$((SECONDS + TMUX_TIMEOUT)) sent=0 column
  tmux_wait_cursor 2 "$row"
  until [ "$(tmux_format '#{cursor_y}')" = "$row" ] && [ "$(tmux_format '#{cursor_x}')" -gt 2 ]; do
    [ $SECONDS -ge $deadline ] && die "the read drew no key within ${TMUX_TIMEOUT}s: $(tr '\n' '|' <"$log")"
    [ $((sent % 20)) = 0 ] && tmux_keys -l ' '
    sent=$((sent + 1))
    sleep 0.05
  done
  # Blanks still on their way are drawn before the Backspaces reach the read.
  sleep 0.3
  column=$(tmux_format '#{cursor_x}')
  while [ "$column" -gt 2 ]; do
    tmux_keys BSpace
    column=$((column - 1))
  done
  tmux_wait_cursor 2 "$row"
}
