# shellcheck shell=bash
# The console's line editor in the Windows build, at a terminal under Wine:
# the keystroke cases both platforms share (lib/line_editor_cases.sh), then
# the history's size set through the console, at a console and with
# standard input a pipe (Wine 8 lacks the console's own history settings,
# and calling them ended the program).
. "$(dirname "$0")/../lib/console_probe.sh" "$1"
. "$(dirname "$0")/lib/wine.sh" "$1"
wine_use_prefix
. "$(dirname "$0")/lib/line_editor_probe.sh"

run_line_editor_cases windows
run_word_cases windows

# The history's size through the console.
history_bound_case

# The kill ring is the session's.
kill_ring_case

# The history kept in a file from one run to the next; the probe starts in
# the work folder.
history_file_case history

# Ctrl+C is the console's CTRL_C_EVENT (from a terminal, Wine sends it on
# SIGINT): a program whose handler takes it lives on, and the read shows ^C
# and begins a new line, as at a POSIX terminal.
new_server
start_probe handle 2 write '> ' read-line
wait_count '^read line$' 1
wait_for_read
press L:abc C-c
tmux_wait_for '> abc^C'
tmux_wait_cursor 2 1
press L:xy Enter
[ "$(delivered_line 1)" = "line [xy] ok" ] || fail "after Ctrl+C taken by a handler: $(delivered_line 1)"
wait_log "handled 2"

# Without a handler the default one ends the program in the read.
new_server
start_probe write '> ' read-line
wait_count '^read line$' 1
wait_for_read
press L:abc C-c
tmux_wait_exit >/dev/null
grep -q '^line ' "$log" && fail "a line was delivered after Ctrl+C: $(tr '\n' '|' <"$log")"

# With standard input a pipe the size is set all the same, and the line
# comes from the pipe.
: >"$log"
(cd "$work" && printf 'piped\n' | timeout 60 "$WINE" "$probe" log history 3 read-line >/dev/null 2>&1)
status=$?
[ "$status" = 0 ] || fail "history with standard input a pipe: exit status $status"
grep -qxF 'line [piped] ok' "$log" || fail "history with standard input a pipe: $(tr '\n' '|' <"$log")"
finish
