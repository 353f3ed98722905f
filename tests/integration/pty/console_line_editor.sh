# shellcheck shell=bash
# The console's line editor at a real terminal: keys as tmux sends them, the
# line each read delivers, and the screen tmux shows meanwhile.
. "$(dirname "$0")/../lib/console_probe.sh" "$1"

. "$(dirname "$0")/../lib/line_editor_cases.sh"
start_probe() { tmux_start "$(probe_command "$@")"; }
wait_for_read() { tmux_wait_blocked; }

run_line_editor_cases posix

# Ctrl+L: the screen cleared, the prompt and the line at the top.
new_server
tmux_start "$(probe_command write '> ' read-line write '> ' read-line)"
type_lines one
press L:abc Left C-l
tmux_wait_cursor 4 0
[ "$(tmux_screen | sed 's/ *$//' | grep -c .)" = 1 ] || fail "Ctrl+L left more than the line on the screen"
[ "$(tmux_screen | head -n 1 | sed 's/ *$//')" = "> abc" ] || fail "Ctrl+L: the first row is '$(tmux_screen | head -n 1)'"
press Enter
[ "$(delivered_line 2)" = "line [abc] ok" ] || fail "Ctrl+L: $(delivered_line 2)"

# A coloured prompt: its colour changes take no columns.
new_server
tmux_start "$(probe_command write $'\e[31m> \e[0m' read-line)"
type_lines
press "L:$longer"
tmux_wait_cursor 79 0
[ "$(tmux_screen | head -n 1)" = "> ${longer:43}" ] || fail "after a coloured prompt the row is '$(tmux_screen | head -n 1)'"
press Enter
[ "$(delivered_line 1)" = "line [$longer] ok" ] || fail "after a coloured prompt: $(delivered_line 1)"

# The history's size through the console.
history_bound_case

# A number read takes 20 characters: the rest are refused and not shown.
new_server
tmux_start "$(probe_command write '> ' read-int)"
wait_count '^read int$' 1
tmux_wait_blocked
press "L:1234567890123456789012345"
tmux_wait_cursor 22 0
[ "$(tmux_screen | head -n 1 | sed 's/ *$//')" = "> 12345678901234567890" ] || fail "the number read shows more than it takes"
press Enter
wait_log "int -350287150 ok"

# Ctrl+D: under the cursor on a line, the end of the input on an empty one.
new_server
tmux_start "$(probe_command write '> ' read-line write '> ' read-line)"
type_lines
press L:ab Home C-d Enter
[ "$(delivered_line 1)" = "line [b] ok" ] || fail "Ctrl+D in a line: $(delivered_line 1)"
wait_count '^read line$' 2
tmux_wait_blocked
press C-d
[ "$(delivered_line 2)" = "line [] ended" ] || fail "Ctrl+D on an empty line: $(delivered_line 2)"

# The probe as the child of a shell that stays, so that the terminal's
# settings after it can be read; the shell logs its exit status.

# Ctrl+C: SIGINT ends the program; the terminal reads lines again and no
# longer marks pastes (a paste into cat afterwards arrives bare).
new_server
tmux_start "sh -c 'ulimit -c 0; $(probe_command write '> ' read-line | sed 's/^exec //'); echo status \$? >>$log; exec cat >$work/after'"
wait_count '^read line$' 1
tmux_wait_blocked "$(probe_pid)"
press L:abc C-c
wait_log "status 130"
tmux_screen | head -n 1 | grep -qxF '> abc^C' || fail "Ctrl+C is not shown after the line"
expect_lines "after Ctrl+C"
tmux_wait_blocked
press paste:pasted Enter
deadline=$((SECONDS + TMUX_TIMEOUT))
until [ -s "$work/after" ]; do
  [ $SECONDS -ge $deadline ] && die "nothing reached cat after Ctrl+C"
  sleep 0.02
done
[ "$(cat "$work/after")" = pasted ] || fail "pastes still marked after Ctrl+C: $(od -c "$work/after" | head -n 2)"

# std::exit on another thread while the editor reads: the terminal reads
# lines again.
new_server
rm -f "$work/go"
tmux_start "sh -c '$(probe_command exit-when "$work/go" 7 write '> ' read-line | sed 's/^exec //'); echo status \$? >>$log; exec sleep 600'"
wait_count '^read line$' 1
tmux_wait_blocked "$(probe_pid)"
press L:abc
touch "$work/go"
wait_log "status 7"
expect_lines "after std::exit during the read"

# Ctrl+Z stops the program with the terminal in line mode; fg brings it back
# to the same line, raw again.
start_job_probe write '> ' read-line
wait_count '^read line$' 1
pid=$(probe_pid)
tmux_wait_blocked "$pid"
press L:abc Left C-z
wait_stopped "$pid"
expect_lines "while stopped"
touch "$work/go"
tmux_wait_blocked "$pid"
tmux_wait_for '> abc'
press L:X Enter
[ "$(delivered_line 1)" = "line [abXc] ok" ] || fail "after fg: $(delivered_line 1)"
wait_log "status 0"
expect_lines "after the read that was stopped"
finish
