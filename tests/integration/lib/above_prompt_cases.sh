# shellcheck shell=bash disable=SC2154 # log comes from lib/console_probe.sh
# Text printed above the prompt by another thread while a line is typed,
# and secret reads, at a real terminal that tmux drives; shared by the POSIX
# build (pty/console_above_prompt.sh) and the Windows build under Wine
# (wine/console_above_prompt.sh), after lib/line_editor_cases.sh and the
# script's own start_probe and wait_for_read.

# settled_rows WANT: waits until the screen's rows that are not empty, joined
# by ';', are WANT (a console drawn through its own functions shows the steps
# of a redraw one by one); gives them.
settled_rows() {
  local got deadline=$((SECONDS + TMUX_TIMEOUT))
  while :; do
    got=$(tmux_screen | sed 's/ *$//' | grep . | paste -sd ';')
    [ "$got" = "$1" ] || [ $SECONDS -ge $deadline ] && break
    sleep 0.05
  done
  printf '%s' "$got"
}

# ticks_then LINE MIN: waits until the rows that are not empty, those tmux
# keeps above the screen included, are "tick 0" to "tick K" in order, K at
# least MIN, and then the rows LINE (joined by ';'), and nothing else.
ticks_then() {
  local got want ticks k deadline=$((SECONDS + TMUX_TIMEOUT))
  while :; do
    got=$(tmux_screen -S - | sed 's/ *$//' | grep . | paste -sd ';')
    ticks=$(tmux_screen -S - | grep -c '^tick ')
    want=
    for ((k = 0; k < ticks; k++)); do want+="tick $k;"; done
    want+=$1
    [ "$got" = "$want" ] && [ "$ticks" -gt "$2" ] && return 0
    [ $SECONDS -ge $deadline ] && break
    sleep 0.05
  done
  fail "ticks then '$1': the rows are '$got'"
}

# ticks_above_case: a tick every quarter of a second while "hello wor" is
# typed and then edited: the ticks stand whole on the rows above, the
# prompt and the line whole below them, the cursor where it was in the line;
# the line read is what was typed. The ticks that come after the read, while
# the program waits for a file, go on below the line at once.
ticks_above_case() {
  local got
  new_server
  rm -f "$work/go" "$work/ticking"
  start_probe write '> ' ticks 16 250 "$work/ticking" read-line wait-file "$work/go"
  type_lines
  : >"$work/ticking"
  press L:hello~wor
  wait_count '^tick 2$' 1
  ticks_then "> hello wor" 2
  press L:ld Left Left Left L:X
  wait_count '^tick 7$' 1
  ticks_then "> hello woXrld" 7
  local deadline=$((SECONDS + TMUX_TIMEOUT))
  until [ "$(tmux_format '#{cursor_x}')" = 11 ]; do
    [ $SECONDS -ge $deadline ] && fail "ticks: the cursor is not after the X" && break
    sleep 0.05
  done
  press Enter
  [ "$(delivered_line 1)" = "line [hello woXrld] ok" ] || fail "ticks: $(delivered_line 1)"
  wait_count '^tick 15$' 1
  deadline=$((SECONDS + TMUX_TIMEOUT))
  until got=$(tmux_screen -S - | sed 's/ *$//' | grep . | grep -v '^> ' | paste -sd ';') &&
    [ "$got" = "$(seq -f 'tick %g' 0 15 | paste -sd ';')" ]; do
    [ $SECONDS -ge $deadline ] && fail "ticks: the rows of ticks are '$got'" && break
    sleep 0.05
  done
  [ "$(tmux_screen -S - | grep -c '^> hello woXrld')" = 1 ] || fail "ticks: the line is not on one row"
  : >"$work/go"
  wait_log end
}

# expect_outcome KIND WANT: the outcome the first read of KIND logged is WANT.
expect_outcome() {
  wait_count "^$1 " 1
  local got
  got=$(grep "^$1 " "$log" | head -n 1)
  [ "$got" = "$2" ] || fail "$1 read: '$got', want '$2'"
}

# secret_read_case PLATFORM: a secret read shown as '*' (and on POSIX one
# that shows nothing), then a line read: the screen never shows the secrets,
# the lines read are right, and Up does not recall them.
secret_read_case() {
  local operations=(write '> ' read-masked) got
  [ "$1" = posix ] && operations+=(write '> ' read-secret)
  new_server
  start_probe "${operations[@]}" write '> ' read-line
  wait_count '^read masked$' 1
  wait_for_read
  press L:s3cr3t~pw Left Left L:X
  got=$(settled_rows "> **********")
  [ "$got" = "> **********" ] || fail "a masked read shows '$got'"
  tmux_wait_cursor 10 0
  press Enter
  expect_outcome masked "masked [s3cr3t Xpw] ok"
  local row=1  # after the Enter of the secret read on the first row
  if [ "$1" = posix ]; then
    wait_count '^read secret$' 1
    wait_for_read
    press L:hidden C-l Left L:1
    got=$(settled_rows ">")
    [ "$got" = ">" ] || fail "a secret read shows '$got' after Ctrl+L"
    tmux_wait_cursor 2 0
    press Enter
    expect_outcome secret "secret [hidde1n] ok"
  fi
  wait_count '^read line$' 1
  wait_for_read "$row"
  press Up Up L:x
  tmux_wait_cursor 3 "$row"
  press Enter
  [ "$(delivered_line 1)" = "line [x] ok" ] || fail "after secret reads Up recalled: $(delivered_line 1)"
  got=$(tmux_screen -S - | grep -c -e s3cr3t -e hidde -e 'Xpw')
  [ "$got" = 0 ] || fail "a secret is on the screen: $(tmux_screen -S -)"
}
