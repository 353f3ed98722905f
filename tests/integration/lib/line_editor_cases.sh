# shellcheck shell=bash disable=SC2154 # log comes from lib/console_probe.sh
# The keystroke cases of the console's line editor at a real terminal, which
# tmux drives, shared by the POSIX build (pty/console_line_editor.sh) and
# the Windows build under Wine (wine/console_line_editor.sh). The script
# that sources this defines:
#
#   start_probe OPERATION...  starts the console probe in a fresh tmux server
#   wait_for_read             waits until the probe's read has begun, so that
#                             keys sent next are not discarded as type-ahead
#
# and may define send_key NAME to send a tmux key name its own way.

send_key() { tmux_keys "$1"; }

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
    wait_for_read
    press "L:$line" Enter
  done
  wait_count '^read line$' $((count + 1))
  wait_for_read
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
  "a wide character||U:4E2D U:6587 Left L:x|> $(printf '\u4e2dx\u6587')|5|$(printf '\u4e2dx\u6587')"
  "a combining mark||L:e U:301 L:x Left Left L:y|> $(printf 'ye\u0301x')|3|$(printf 'ye\u0301x')"
  "longer than the window||L:$longer|> ${longer:43}|79|$longer"
  "back to its start||L:$longer Home|> ${longer:0:77}|2|$longer"
  "the capacity||L:$past_capacity|> ${past_capacity:178:77}|79|${past_capacity:0:255}"
  "resized while reading||L:$long width:40 L:X|> ${long:24}X|39|${long}X"
  "paste without a line end||paste:pasted~text L:!|> pasted text!|14|pasted text!"
  "paste with a line end||paste:one\\ntwo|-|-|one"
  "pasted keys are text||paste:a\\x1b[Db|> ab|4|ab"
)


# Cases that only one platform has, by name: the key or the terminal's
# feature is missing on the other. A Windows console has no resize events
# under Wine, draws a combining mark in a cell of its own, and marks no
# pastes; Wine takes Esc and the key after it as that key with Alt.
posix_only_cases=(
  "Esc clears the line"
  "a combining mark"
  "resized while reading"
  "pasted keys are text"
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

# line_row: the row of the case's line, without the blanks at its end.
line_row() { tmux_screen | sed -n "$((${#lines[@]} + 1))p" | sed 's/ *$//'; }

# run_line_editor_cases PLATFORM: every case of the table that PLATFORM has.
run_line_editor_cases() {
  for case in "${cases[@]}"; do
    IFS='|' read -r name before keys row column delivered <<<"$case"
    line_editor_case_on "$1" "$name" || continue
    new_server
    IFS=';' read -r -a lines <<<"$before"
    operations=()
    for _ in "${lines[@]}" x; do operations+=(write '> ' read-line); done
    start_probe "${operations[@]}"
    type_lines "${lines[@]}"
    read -r -a words <<<"$keys"
    press "${words[@]}"
    if [ "$column" != - ]; then
      tmux_wait_cursor "$column" "${#lines[@]}"
      # A console drawn through its own functions shows the steps of a
      # redraw one by one, the cursor's column among them: the row is given
      # a moment to settle, and the cursor is checked again after it.
      got=$(line_row)
      deadline=$((SECONDS + 3))
      until [ "$got" = "$row" ] || [ $SECONDS -ge $deadline ]; do
        sleep 0.05
        got=$(line_row)
      done
      [ "$got" = "$row" ] || fail "$name: the row shows '$got', want '$row'"
      tmux_wait_cursor "$column" "${#lines[@]}"
      # Nothing of the line is left on other rows.
      others=$(tmux_screen | sed "$((${#lines[@]} + 1))d" | grep -c .)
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
