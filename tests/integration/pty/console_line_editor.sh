# shellcheck shell=bash
# The console's line editor at a real terminal: keys as tmux sends them, the
# line each read delivers, and the screen tmux shows meanwhile.
. "$(dirname "$0")/../lib/console_probe.sh" "$1"

. "$(dirname "$0")/../lib/line_editor_cases.sh"
start_probe() { tmux_start "$(probe_command "$@")"; }
wait_for_read() { tmux_wait_blocked; }

run_line_editor_cases posix
run_word_cases posix

# A known word in the program's colour (light green: tmux's 10) as it is
# typed, the rest in the terminal's own; the line delivered as typed.
new_server
tmux_start "$(probe_command words help,quit write '> ' read-line)"
type_lines
press L:help~me
tmux_wait_cursor 9 0
colours=$(tmux_cells | awk '$1 == 0 && $2 >= 2 && $2 < 9 { printf "%s:%s ", $5, $3 }')
[ "$colours" = "h:10 e:10 l:10 p:10 :d m:d e:d " ] || fail "a known word's colours: $colours"
press Enter
[ "$(delivered_line 1)" = "line [help me] ok" ] || fail "a known word: $(delivered_line 1)"

# NO_COLOR: the words in the terminal's own colours, and no hint, since one
# in the line's own look would pass for typed text; Tab still completes.
new_server
tmux_start "NO_COLOR=1 $(probe_command words help,quit write '> ' read-line)"
type_lines
press L:q
tmux_wait_cursor 3 0
sleep 0.3
[ "$(tmux_screen | head -n 1 | sed 's/ *$//')" = "> q" ] || fail "NO_COLOR: a hint shows: $(tmux_screen | head -n 1)"
press Tab L:help
tmux_wait_cursor 11 0
colours=$(tmux_cells | awk '$1 == 0 && $2 >= 2 && $2 < 11 { printf "%s", $3 }')
[ "$colours" = ddddddddd ] || fail "NO_COLOR: the colours are $colours"
press Enter
[ "$(delivered_line 1)" = "line [quit help] ok" ] || fail "NO_COLOR: $(delivered_line 1)"

# The history kept in a file from one run to the next.
history_file_case "$work/history"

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

# long_line_after PROMPT X Y ROWS [KEY...]: a long line typed after PROMPT,
# then the keys; the cursor at X,Y, the screen's rows that are not empty
# ROWS (joined by ;), and the line delivered.
long_line_after() {
  local prompt=$1 x=$2 y=$3 want_rows=$4 got
  shift 4
  new_server
  tmux_start "$(probe_command write "$prompt" read-line)"
  type_lines
  press "L:$longer" "$@"
  tmux_wait_cursor "$x" "$y"
  got=$(tmux_screen | sed 's/ *$//' | grep . | paste -sd ';')
  [ "$got" = "$want_rows" ] || fail "after the prompt '$prompt' the rows are '$got'"
  press Enter
  [ "$(delivered_line 1)" = "line [$longer] ok" ] || fail "after '$prompt': $(delivered_line 1)"
}

# A coloured prompt: its colour changes take no columns.
long_line_after $'\e[31m> \e[0m' 42 1 "> ${longer:0:78};${longer:78}"

# A prompt with a tab: the terminal goes on to column 8; Home on the wrapped
# line goes back there.
long_line_after $'Cmd:\t' 8 0 "Cmd:    ${longer:0:72};${longer:72}" Home

# A prompt coloured with the console's attribute keeps its colour when a
# narrower window and Ctrl+L draw it again: red on blue (0x14), then the
# line in grey on black (7). Rows above it give the reflowed line room.
new_server
tmux_start "$(probe_command line 1 line 2 line 3 attribute 0x14 write 'Cmd> ' attribute 7 read-line)"
type_lines
press "L:abc$long" width:30
tmux_wait_cursor 8 3
# prompt_colours ROW [OPTION...]: the first five cells of ROW as character,
# foreground, background.
prompt_colours() {
  local row=$1
  shift
  tmux_cells "$@" | awk -v row="$row" '$1 == row && $2 < 5 { printf "%s%s%s ", $5, $3, $4 }'
}
got=$(prompt_colours 3 -S -)
[ "$got" = "C14 m14 d14 >14 14 " ] || fail "the prompt's colours after a resize: '$got'"
got=$(tmux_screen -S - | sed 's/ *$//' | grep . | paste -sd ';')
[ "$got" = "1;2;3;Cmd> abc${long:0:22};${long:22:30};${long:52}" ] || fail "after a resize the rows are '$got'"
press C-l
tmux_wait_cursor 8 2
got=$(prompt_colours 0)
[ "$got" = "C14 m14 d14 >14 14 " ] || fail "the prompt's colours after Ctrl+L: '$got'"
[ "$(tmux_screen | grep -c .)" = 3 ] || fail "Ctrl+L left more than the prompt and the line"
press Enter
[ "$(delivered_line 1)" = "line [abc$long] ok" ] || fail "a coloured prompt: $(delivered_line 1)"

# A prompt written past the console, with stdio, before the console's own:
# Home on the wrapped line stops after it, Ctrl+L clears all but its row,
# and a narrower window keeps it. tmux keeps the cursor's row when it
# reflows, so the rows above give the reflowed line room.
new_server
tmux_start "$(probe_command line 1 line 2 line 3 line 4 line 5 stdio 'Name? ' write '> ' read-line)"
type_lines
press "L:$longer" Home
tmux_wait_cursor 8 5
got=$(tmux_screen | sed -n 6,7p | sed 's/ *$//' | paste -sd ';')
[ "$got" = "Name? > ${longer:0:72};${longer:72}" ] || fail "after a stdio prompt the rows are '$got'"
press L:X C-l
tmux_wait_cursor 9 5
got=$(tmux_screen | sed 's/ *$//' | grep . | paste -sd ';')
[ "$got" = "Name? > X${longer:0:71};${longer:71}" ] || fail "after Ctrl+L the screen is '$got'"
press End width:30
tmux_wait_cursor 9 6
got=$(tmux_screen -S - | sed 's/ *$//' | grep . | paste -sd ';')
[ "$got" = "Name? > X${longer:0:21};${longer:21:30};${longer:51:30};${longer:81:30};${longer:111}" ] ||
  fail "after a resize the screen is '$got'"
press Enter
[ "$(delivered_line 1)" = "line [X$longer] ok" ] || fail "after a stdio prompt: $(delivered_line 1)"

# The history's size through the console.
history_bound_case

# The kill ring is the session's.
kill_ring_case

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

# The rest of a paste of several lines is not typed ahead of the reads
# after the first: each takes the next line, marked as a paste or not; a
# key typed later is read as usual.
for way in paste raw; do
  new_server
  tmux_start "$(probe_command write '> ' read-line write '> ' read-line write '> ' read-line write '> ' read-line)"
  type_lines
  press "$way:one\\ntwo\\x1b[D\\nthr" L:ee Enter
  for n in 1 2 3; do delivered_line "$n" >/dev/null; done
  want="line [one] ok|line [two] ok|line [three] ok|"
  got=$(grep '^line ' "$log" | tr '\n' '|')
  [ "$got" = "$want" ] || fail "a $way of three lines delivered '$got', want '$want'"
  wait_count '^read line$' 4
  tmux_wait_blocked
  press L:four Enter
  [ "$(delivered_line 4)" = "line [four] ok" ] || fail "after a $way of three lines: $(delivered_line 4)"
done

# Standard output a file or a pipe: the prompt and the editing are shown on
# the terminal, the output holds only what the program wrote.
for to in file pipe; do
  new_server
  rm -f "$work/out"
  redirect=">$(printf %q "$work/out")"
  [ $to = pipe ] && redirect="| cat >$(printf %q "$work/out")"
  tmux_start "sh -c '$(probe_command write '> ' read-line | sed 's/^exec //') $redirect'"
  wait_count '^read line$' 1
  tmux_wait_cursor 2 0
  press L:abc Left L:X
  tmux_wait_cursor 5 0
  [ "$(tmux_screen | head -n 1 | sed 's/ *$//')" = "> abXc" ] || fail "output to a $to: the row is '$(tmux_screen | head -n 1)'"
  press Enter
  [ "$(delivered_line 1)" = "line [abXc] ok" ] || fail "output to a $to: $(delivered_line 1)"
  deadline=$((SECONDS + TMUX_TIMEOUT))
  until [ "$(cat "$work/out" 2>/dev/null)" = "> " ]; do
    [ $SECONDS -ge $deadline ] && die "output to a $to holds '$(od -c "$work/out" | head -n 3)'"
    sleep 0.05
  done
done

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
