# shellcheck shell=bash disable=SC2154 # log comes from lib/console_probe.sh
# The keystroke cases of the console's line editor at a real terminal, which
# tmux drives, shared by the POSIX build (pty/console_line_editor.sh) and
# the Windows build under Wine (wine/console_line_editor.sh). The script
# that sources this defines:
#
#   start_probe OPERATION...  starts the console probe in a fresh tmux server
#   wait_for_read [ROW]       waits until the probe's read has begun (its
#                             prompt on row ROW), so that keys sent next are
#                             not discarded as type-ahead
#
# and may define send_key NAME to send a tmux key name its own way.

send_key() { tmux_keys "$1"; }

# press KEYS: the keys, one word each: L:text is text (~ for a blank), U:hex
# the UTF-8 character of that code point, pause waits past the gap that
# tells an Esc key from a sequence, split:text sends Esc and then text
# 0.2 s later as a slow link may split a sequence (tmux itself waits, so
# that a client started late on a loaded machine does not stretch the gap),
# paste:text (\n for a line end) pastes as a terminal does when the program
# asks for pastes to be marked, raw:text (\xNN for a byte) sends the bytes
# as they are, width:N makes the window N columns wide; any other word is a
# tmux key name.
press() {
  local key text
  for key in "$@"; do
    case $key in
      L:*) text=${key#L:}; tmux_keys -l -- "${text//\~/ }" ;;
      U:*)
        # shellcheck disable=SC2059 # a \U escape made of the code point
        tmux_keys -l -- "$(printf "\\U$(printf %08X "0x${key#U:}")")"
        ;;
      pause) sleep 0.8 ;;
      split:*) tmux_cmd send-keys Escape \; run-shell 'sleep 0.2' \; send-keys -l -- "${key#split:}" ;;
      paste:*)
        text=${key#paste:}
        tmux_cmd set-buffer -- "$(printf '%b' "${text//\~/ }")"
        tmux_cmd paste-buffer -p -d
        ;;
      raw:*)
        tmux_cmd set-buffer -- "$(printf '%b' "${key#raw:}")"
        tmux_cmd paste-buffer -d -r
        ;;
      width:*) tmux_cmd resize-window -x "${key#width:}" ;;
      *) send_key "$key" ;;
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
    wait_for_read $((count - 1))
    press "L:$line" Enter
  done
  wait_count '^read line$' $((count + 1))
  wait_for_read $count
}

# The line the Nth line read delivered.
delivered_line() {
  wait_count '^line ' "$1"
  grep '^line ' "$log" | sed -n "$1p"
}

# case|lines before (;)|keys|the line's rows before Enter (;)|cursor column[,row among them]|line delivered
# The prompt is "> "; the window is 80 columns wide. U+4E2D and U+6587 are
# wide, U+0301 is a combining accent. A long line wraps as bash's readline
# wraps it; rows that a narrower window pushes off the top are read from the
# history above the screen.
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
  "Ctrl+W twice, then Ctrl+Y||L:one~two~three C-w C-w L:X C-y|> one Xtwo three|16|one Xtwo three"
  "Alt+Y yanks the kill before||L:aaa C-w L:bbb C-w L:xy C-y M-y|> xyaaa|7|xyaaa"
  "Ctrl+_ undoes a step at a time||L:one~two C-w L:X C-_ C-_|> one two|9|one two"
  "Ctrl+T||L:abcd Left C-t|> abdc|6|abdc"
  "Alt+U, Alt+C and Alt+L||L:hello~wORLD~FOO Home M-u M-c M-l|> HELLO World foo|17|HELLO World foo"
  "Ctrl+V and a control||L:a C-v C-a L:b|> a^Ab|6|a\\x01b"
  "Alt+Backspace over words beyond ASCII||L:na U:EF L:ve~caf U:E9 M-BSpace M-BSpace|>|2|"
  "Alt+B and Alt+F over words beyond ASCII||L:na U:EF L:ve~caf U:E9 M-b M-b L:X Home M-f L:Y|> $(printf 'Xna\u00efveY caf\u00e9')|9|$(printf 'Xna\u00efveY caf\u00e9')"
  "longer than the window||L:$longer|> ${longer:0:78};${longer:78}|42,1|$longer"
  "back to its start||L:$longer Home|> ${longer:0:78};${longer:78}|2|$longer"
  "typing at its start||L:$longer Home L:X|> X${longer:0:77};${longer:77}|3|X$longer"
  "filling its row: the cursor on the next||L:${longer:0:78}|> ${longer:0:78};|0,1|${longer:0:78}"
  "Left back onto the row above||L:${longer:0:79} Left Left|> ${longer:0:78};${longer:78:1}|79|${longer:0:79}"
  "a wide character at a row's end||L:${longer:0:77} U:4E2D L:x|> ${longer:0:77};$(printf '\u4e2dx')|3,1|${longer:0:77}$(printf '\u4e2dx')"
  "a line that shrinks||L:$longer C-u L:ab|> ab|4|ab"
  "the capacity||L:$past_capacity|> ${past_capacity:0:78};${past_capacity:78:80};${past_capacity:158:80};${past_capacity:238:17}|17,3|${past_capacity:0:255}"
  "resized while reading|one;two|L:$long width:40 L:X|> ${long:0:38};${long:38}X|23,1|${long}X"
  "resized narrower than prompt and line|one;two|L:$long Left width:25 L:X|> ${long:0:23};${long:23:25};${long:48:11}X${long:59}|12,2|${long:0:59}X${long:59}"
  "paste without a line end||paste:pasted~text L:!|> pasted text!|14|pasted text!"
  "paste with a line end||paste:one\\ntwo|-|-|one"
  "pasted keys are text||paste:a\\x1b[Db|> ab|4|ab"
  "an arrow split by a slow link||L:abc split:[D L:X|> abXc|5|abXc"
  "a terminal's reply is not typed||L:ab raw:\\x1b]11;rgb:0000/0000/0000\\x07 raw:\\x1bP1\$r0m\\x1b\\\\ L:c|> abc|5|abc"
)

# Cases that only one platform has, by name: the key or the terminal's
# feature is missing on the other. A Windows console has no resize events
# under Wine, draws a combining mark in a cell of its own, and marks no
# pastes; Wine takes Esc and the key after it as that key with Alt, and
# reads a terminal's bytes itself, so that how a POSIX terminal's sequences
# arrive is not the program's to see.
posix_only_cases=(
  "Esc clears the line"
  "a combining mark"
  "resized while reading"
  "resized narrower than prompt and line"
  "pasted keys are text"
  "an arrow split by a slow link"
  "a terminal's reply is not typed"
)
windows_only_cases=()

# line_editor_case_on PLATFORM NAME: whether case NAME runs on PLATFORM
# (posix or windows).
line_editor_case_on() {
  local other=()
  case $1 in
    posix) other=("${windows_only_cases[@]}") ;;
    windows) other=("${posix_only_cases[@]}") ;;
  esac
  local name
  for name in "${other[@]}"; do
    [ "$name" = "$2" ] && return 1
  done
  return 0
}

# Probe operations run before each case's reads (run_word_cases sets them).
line_editor_preface=()

# run_line_editor_cases PLATFORM: every case of the table that PLATFORM has.
run_line_editor_cases() {
  for case in "${cases[@]}"; do
    IFS='|' read -r name before keys row column delivered <<<"$case"
    line_editor_case_on "$1" "$name" || continue
    new_server
    IFS=';' read -r -a lines <<<"$before"
    operations=("${line_editor_preface[@]}")
    for _ in "${lines[@]}" x; do operations+=(write '> ' read-line); done
    start_probe "${operations[@]}"
    type_lines "${lines[@]}"
    read -r -a words <<<"$keys"
    press "${words[@]}"
    if [ "$column" != - ]; then
      IFS=';' read -r -a rows <<<"$row;"
      first=$((${#lines[@]} + 1)) last=$((${#lines[@]} + ${#rows[@]}))
      [[ $column == *,* ]] || column+=,0
      # The cursor's row counted from the oldest row of the history.
      want="${column%,*},$((${#lines[@]} + ${column#*,}))"
      deadline=$((SECONDS + TMUX_TIMEOUT))
      until [ "$(tmux_format '#{cursor_x},#{e|+:#{history_size},#{cursor_y}}')" = "$want" ]; do
        [ $SECONDS -ge $deadline ] && die "$name: cursor not at $want"
        sleep 0.05
      done
      # The screen's empty rows at the end kept, and then one that is not. A
      # console drawn through its own functions shows the steps of a redraw
      # one by one, and Wine draws them on the terminal when it gets to it:
      # the rows are given as long as any wait to settle (no longer than
      # they take).
      settle=$((SECONDS + TMUX_TIMEOUT))
      while :; do
        screen=$(tmux_screen -S - | sed 's/ *$//' && echo end)
        got=$(sed -n "${first},${last}p" <<<"$screen" | paste -sd ';')
        [ "$got" = "$row" ] || [ $SECONDS -ge $settle ] && break
        sleep 0.05
      done
      [ "$got" = "$row" ] || fail "$name: the rows show '$got', want '$row'"
      # Nothing of the line is left on other rows.
      others=$(sed -e "${first},${last}d" -e '$d' <<<"$screen" | grep -c .)
      [ "$others" = "${#lines[@]}" ] || fail "$name: $others rows other than the line's are not empty"
      press Enter
    fi
    got=$(delivered_line $((${#lines[@]} + 1)))
    [ "$got" = "line [$delivered] ok" ] || fail "$name: delivered '$got', want 'line [$delivered] ok'"
  done
}

# history_bound_case: the history's size set through the console, one line
# kept: Up Up stops at the last line read.
history_bound_case() {
  new_server
  start_probe history 1 write '> ' read-line write '> ' read-line write '> ' read-line
  type_lines one two
  press Up Up
  tmux_wait_cursor 5 2
  [ "$(tmux_screen | sed -n 3p | sed 's/ *$//')" = "> two" ] || fail "history 1: Up Up does not stop at the last line"
  press Enter
  [ "$(delivered_line 3)" = "line [two] ok" ] || fail "history 1: $(delivered_line 3)"
}

# kill_ring_case: what one read kills, the next yanks, as readline's lines
# share their kills.
kill_ring_case() {
  new_server
  start_probe write '> ' read-line write '> ' read-line
  wait_count '^read line$' 1
  wait_for_read 0
  press L:one~two C-w Enter
  wait_count '^read line$' 2
  wait_for_read 1
  press C-y Enter
  [ "$(delivered_line 2)" = "line [two] ok" ] || fail "a kill yanked in the next read: $(delivered_line 2)"
}

# history_file_case PATH: the lines read in one run, saved to the file at
# PATH (as the probe names it; "$work/history" either way), come back with
# Up in the next run, which loads it, and that run's line is appended.
history_file_case() {
  local path=$1 file="$work/history"
  rm -f "$file" "$file.lock"
  new_server
  start_probe load-history "$path" write '> ' read-line write '> ' read-line save-history "$path"
  wait_count '^read line$' 1
  wait_for_read 0
  press L:one Enter
  wait_count '^read line$' 2
  wait_for_read 1
  press L:two Enter
  wait_count '^save-history' 1
  grep -qx 'save-history true' "$log" || fail "history file: $(grep '^save-history' "$log")"
  [ "$(cat "$file")" = $'one\ntwo' ] || fail "history file: the first run saved '$(cat "$file")'"

  new_server
  start_probe load-history "$path" write '> ' read-line save-history "$path"
  wait_count '^read line$' 1
  wait_for_read 0
  press Up Up
  tmux_wait_cursor 5 0
  [ "$(tmux_screen | head -n 1 | sed 's/ *$//')" = "> one" ] || fail "history file: Up Up shows '$(tmux_screen | head -n 1)'"
  press Enter
  [ "$(delivered_line 1)" = "line [one] ok" ] || fail "history file: $(delivered_line 1)"
  wait_count '^save-history' 1
  [ "$(cat "$file")" = $'one\ntwo\none' ] || fail "history file: the second run saved '$(cat "$file")'"
}

# The cases of the program's words, in the table's form: the probe hands the
# console help, history, hello and quit first. A hint stands on the screen
# after the cursor and is no part of the line until Right or End takes it.
word_cases=(
  "Tab completes the first word||L:qu Tab L:x|> quit x|8|quit x"
  "Tab in either case||L:HI Tab|> history|10|history "
  "Tab Tab lists below||L:h Tab Tab|> h;hello    help     history;> h|3,2|h"
  "the hint is not the line||L:hi|> history|4|hi"
  "Right takes the hint||L:hi Right|> history|9|history"
  "Right before the end only moves||L:hi Left Right|> history|4|hi"
)

# run_word_cases PLATFORM: the word cases, as run_line_editor_cases runs its
# own.
run_word_cases() {
  local saved=("${cases[@]}")
  cases=("${word_cases[@]}")
  line_editor_preface=(words 'help,history,hello,quit')
  run_line_editor_cases "$1"
  cases=("${saved[@]}")
  line_editor_preface=()
}
