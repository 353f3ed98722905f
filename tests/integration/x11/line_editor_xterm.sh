# shellcheck shell=bash
# The console's line editor in xterm, a terminal that cuts its rows when it
# narrows rather than reflowing them as tmux does: keys typed with xdotool,
# the lines delivered, and the screen as xterm prints it after a resize.
. "$(dirname "$0")/../lib/xvfb.sh"
probe="$1/tests/console_probe"
log="$work/log"
: >"$log"
screen_file="$work/screen"
xvfb_start

# xterm prints its screen as text to a file on Ctrl+F12 (print-immediate).
xterm -geometry 80x10 -xrm 'XTerm*allowSendEvents: true' \
  -xrm "XTerm*printFileImmediate: $screen_file" -xrm 'XTerm*printAttributes: 0' \
  -xrm 'XTerm*VT100.translations: #override Ctrl<Key>F12: print-immediate()' \
  -e env TERM=xterm "$probe" "$log" line 'first row' \
  write '> ' read-line write '> ' read-line write '> ' read-line write '> ' read-line \
  >/dev/null 2>&1 &
xterm_pid=$!
on_exit "stop_process $xterm_pid"

wait_count() {
  local deadline=$((SECONDS + 30))
  until [ "$(grep -c -- "$1" "$log")" -ge "$2" ]; do
    [ $SECONDS -ge $deadline ] && die "the log has fewer than $2 lines like '$1': $(tr '\n' '|' <"$log")"
    sleep 0.05
  done
}

# The Nth line read, once it has been delivered.
delivered_line() {
  wait_count '^line ' "$1"
  grep '^line ' "$log" | sed -n "$1p"
}

# The screen's rows, without their trailing blanks.
screen_rows() {
  local deadline=$((SECONDS + 30))
  rm -f "$screen_file"*
  timeout 10 xdotool key ctrl+F12
  until ls "$screen_file"* >/dev/null 2>&1; do
    [ $SECONDS -ge $deadline ] && die "xterm printed no screen"
    sleep 0.05
  done
  sleep 0.2
  sed 's/ *$//' "$screen_file"*
}

window=$(timeout 30 xdotool search --sync --pid "$xterm_pid" | head -n 1)
[ -n "$window" ] || die "no xterm window"
timeout 10 xdotool windowfocus --sync "$window" || die "the xterm window took no focus"
type_keys() { timeout 30 xdotool "$@"; }

# Editing in the middle of a line, then Up for it again.
wait_count '^read line$' 1
type_keys type --delay 20 'helo'
type_keys key Left
type_keys type l
type_keys key Return
[ "$(delivered_line 1)" = "line [hello] ok" ] || fail "editing: $(delivered_line 1)"
wait_count '^read line$' 2
type_keys key Up Return
[ "$(delivered_line 2)" = "line [hello] ok" ] || fail "Up: $(delivered_line 2)"

# A line of 70 columns, then a window of about 40: the row above the line
# stays, the line is drawn again wrapped over the rows after the prompt,
# whole, and no row above it keeps a part of it.
wait_count '^read line$' 3
digits=1234567890
long="$digits$digits$digits$digits$digits$digits$digits"
type_keys type --delay 5 "$long"
timeout 10 xdotool windowsize "$window" 250 200
sleep 1
rows=$(screen_rows)
[ "$(sed -n 1p <<<"$rows")" = "first row" ] || fail "after the resize the first row is '$(sed -n 1p <<<"$rows")'"
start=$(grep -n '^> ' <<<"$rows" | tail -n 1 | cut -d: -f1)
shown=$(tail -n +"${start:-1}" <<<"$rows" | tr -d '\n')
[ "$shown" = "> $long" ] || fail "after the resize the line's rows hold '$shown': $(tr '\n' '|' <<<"$rows")"
[ "$(head -n $((${start:-1} - 1)) <<<"$rows" | grep -c 1234567)" = 0 ] ||
  fail "parts of the line above it: $(tr '\n' '|' <<<"$rows")"
type_keys type X
type_keys key Return
[ "$(delivered_line 3)" = "line [${long}X] ok" ] || fail "after the resize: $(delivered_line 3)"

# A paste (the middle button pastes PRIMARY) with a line end in it ends the
# line.
wait_count '^read line$' 4
printf 'pasted\nrest' | timeout 10 xsel --primary --input
type_keys type x
type_keys mousemove --window "$window" 20 20 click 2
[ "$(delivered_line 4)" = "line [xpasted] ok" ] || fail "paste: $(delivered_line 4)"
finish
