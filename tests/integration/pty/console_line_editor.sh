# shellcheck shell=bash
# The console's line editor at a real terminal: keys as tmux sends them, the
# line each read delivers, and the screen tmux shows meanwhile.
. "$(dirname "$0")/../lib/console_probe.sh" "$1"

# press KEYS: the keys, one word each: L:text is text (~ for a blank), U:hex
# the UTF-8 character of that code point, pause waits past the gap that
# tells an Esc key from a sequence, paste:text (\n for a line end) pastes as
# a terminal does when the program asks for pastes to be marked, width:N
# makes the window N columns wide; any other word is a tmux key name.
press() {
  local key text
  for key in "$@"; do
    case $key in
      L:*) text=${key#L:}; tmux_keys -l -- "${text//\~/ }" ;;
      U:*)
        # shellcheck disable=SC2059 # a \U escape made of the code point
        tmux_keys -l -- "$(printf "\\U$(printf %08X "0x${key#U:}")")"
        ;;
      pause) sleep 0.3 ;;
      paste:*)
        text=${key#paste:}
        tmux_cmd set-buffer -- "$(printf '%b' "${text//\~/ }")"
        tmux_cmd paste-buffer -p -d
        ;;
      width:*) tmux_cmd resize-window -x "${key#width:}" ;;
      *) tmux_keys "$key" ;;
    esac
    # Keys that come one after the other reach the program as one read
    # otherwise, as a paste would.
    sleep 0.05
  done
}

# wait_count PATTERN N: waits until N lines of the log match PATTERN.
wait_count() {
  local deadline=$((SECONDS + TMUX_TIMEOUT))
  until [ "$(grep -c -- "$1" "$log")" -ge "$2" ]; do
    [ $SECONDS -ge $deadline ] && die "the log has fewer than $2 lines like '$1': $(tr '\n' '|' <"$log")"
    sleep 0.02
  done
}

# The lines typed before a case, to recall, each ended with Enter; then the
# wait for the case's own read.
type_lines() {
  local line count=0
  for line in "$@"; do
    count=$((count + 1))
    wait_count '^read line$' $count
    tmux_wait_blocked
    press "L:$line" Enter
  done
  wait_count '^read line$' $((count + 1))
  tmux_wait_blocked
}

# The line the Nth line read delivered.
delivered_line() {
  wait_count '^line ' "$1"
  grep '^line ' "$log" | sed -n "$1p"
}

# case|lines before (;)|keys|the prompt's row before Enter|cursor column|line delivered
# The prompt is "> "; the window is 80 columns wide. U+4E2D and U+6587 are
# wide, U+0301 is a combining accent.
digits=1234567890
long="$digits$digits$digits$digits$digits$digits"
longer="$long$long"
past_capacity="$longer$longer$long"
cases=(
  "insert mid-line||L:helo Left L:l|> hello|6|hello"
  "Home, Delete, End, Ctrl+W||L:one~two~three C-w Home DC End L:X|> ne two X|10|ne two X"
  "Ctrl+K and Ctrl+U||L:one~two~three C-Left C-k C-Left C-u|> two|2|two "
  "Esc clears the line||L:abc Escape pause L:d|> d|3|d"
  "Insert overwrites||L:abc Home IC L:XY|> XYc|4|XYc"
  "Ctrl+Left and Ctrl+Right||L:one~two C-Left L:X Home C-Right L:Y|> oneY Xtwo|6|oneY Xtwo"
  "Up recalls|first;second|Up Up|> first|7|first"
  "duplicates once|a;b;b|Up Up|> a|3|a"
  "Down back to the typing|first;second|L:new Up Up Down Down|> new|5|new"
  "F8 by beginning|help;quit;hello|L:he F8|> hello|4|hello"
  "F8 twice|help;quit;hello|L:he F8 F8|> help|4|help"
  "Ctrl+R by part|alpha;beta;gamma|C-r L:et|> (search 'et') beta|17|beta"
  "Ctrl+R then editing|alpha;beta;gamma|C-r L:al End L:!|> alpha!|8|alpha!"
  "an edit to a recalled line stays|first;second|Up L:X Up Down|> secondX|9|secondX"
  "Ctrl+R finds an edited line|alpha;beta|Up C-u L:zeta Down C-r L:et|> (search 'et') zeta|17|zeta"
  "a search keeps the edit it left|alpha;beta|Up L:X C-r L:al End Down|> betaX|7|betaX"
  "a wide character||U:4E2D U:6587 Left L:x|> $(printf '\u4e2dx\u6587')|5|$(printf '\u4e2dx\u6587')"
  "a combining mark||L:e U:301 L:x Left Left L:y|> $(printf 'ye\u0301x')|3|$(printf 'ye\u0301x')"
  "Alt+Backspace over words beyond ASCII||L:na U:EF L:ve~caf U:E9 M-BSpace M-BSpace|>|2|"
  "Alt+B and Alt+F over words beyond ASCII||L:na U:EF L:ve~caf U:E9 M-b M-b L:X Home M-f L:Y|> $(printf 'Xna\u00efveY caf\u00e9')|9|$(printf 'Xna\u00efveY caf\u00e9')"
  "longer than the window||L:$longer|> ${longer:43}|79|$longer"
  "back to its start||L:$longer Home|> ${longer:0:77}|2|$longer"
  "the capacity||L:$past_capacity|> ${past_capacity:178:77}|79|${past_capacity:0:255}"
  "resized while reading||L:$long width:40 L:X|> ${long:24}X|39|${long}X"
  "paste without a line end||paste:pasted~text L:!|> pasted text!|14|pasted text!"
  "paste with a line end||paste:one\\ntwo|-|-|one"
  "pasted keys are text||paste:a\\x1b[Db|> ab|4|ab"
)

for case in "${cases[@]}"; do
  IFS='|' read -r name before keys row column delivered <<<"$case"
  new_server
  IFS=';' read -r -a lines <<<"$before"
  operations=()
  for _ in "${lines[@]}" x; do operations+=(write '> ' read-line); done
  tmux_start "$(probe_command "${operations[@]}")"
  type_lines "${lines[@]}"
  read -r -a words <<<"$keys"
  press "${words[@]}"
  if [ "$column" != - ]; then
    tmux_wait_cursor "$column" "${#lines[@]}"
    got=$(tmux_screen | sed -n "$((${#lines[@]} + 1))p" | sed 's/ *$//')
    [ "$got" = "$row" ] || fail "$name: the row shows '$got', want '$row'"
    # Nothing of the line is left on other rows.
    others=$(tmux_screen | sed "$((${#lines[@]} + 1))d" | grep -c .)
    [ "$others" = "${#lines[@]}" ] || fail "$name: $others rows other than the line's are not empty"
    press Enter
  fi
  got=$(delivered_line $((${#lines[@]} + 1)))
  [ "$got" = "line [$delivered] ok" ] || fail "$name: delivered '$got', want 'line [$delivered] ok'"
done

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

# The history's size through the console: one line kept.
new_server
tmux_start "$(probe_command history 1 write '> ' read-line write '> ' read-line write '> ' read-line)"
type_lines one two
press Up Up
tmux_wait_cursor 5 2
[ "$(tmux_screen | sed -n 3p | sed 's/ *$//')" = "> two" ] || fail "history 1: Up Up does not stop at the last line"
press Enter
[ "$(delivered_line 3)" = "line [two] ok" ] || fail "history 1: $(delivered_line 3)"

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
