# shellcheck shell=bash
# Colours a program sets do not outlive it: resetColours() puts back the
# terminal's own, and so does the end of the program, by main's return or by
# exit(). Each program runs from a shell that then writes a row of its own,
# whose cells must show the terminal's default colours.
. "$(dirname "$0")/../lib/console_probe.sh" "$1"

run() { printf '%q ' "$probe" "$log" "$@"; }

# 0x1E is yellow (bright 3, tmux 11) on blue (4); 0x4F white (15) on red (1).
# The programs start once the pane stays after its end, for the reading.
tmux_start "until [ -e $(printf '%q' "$work/go") ]; do sleep 0.02; done;
$(run attribute 0x1E write Y reset-colours write D line ''); printf 'after reset\n';
$(run attribute 0x1E write R); printf 'after return\n';
$(run attribute 0x4F write E exit 3); printf 'after exit\n'"
touch "$work/go"
tmux_wait_for 'after exit'
status=$(tmux_wait_exit)
[ "$status" = 0 ] || fail "exit status $status"
for line in 'reset-colours true' 'exit 3'; do
  grep -qx "$line" "$log" || fail "the log lacks '$line': $(tr '\n' '|' <"$log")"
done

# ROW COLUMN FOREGROUND BACKGROUND CHARACTER of the cells that matter, the
# history included: the pane's end may scroll the screen.
cells=$(tmux_cells -S -)
cell() { awk -v row="$1" -v column="$2" '$1 == row && $2 == column { print $3, $4, $5 }' <<<"$cells"; }
expect_cell() {
  local got
  got=$(cell "$1" "$2")
  [ "$got" = "$3" ] || fail "row $1 column $2: '$got', want '$3' ($4)"
}
expect_cell 0 0 '11 4 Y' 'the colours set'
expect_cell 0 1 'd d D' 'after resetColours()'
expect_cell 1 0 'd d a' 'the shell after resetColours()'
expect_cell 2 0 '11 4 R' 'the colours set'
expect_cell 2 1 'd d a' 'the shell after main returned'
expect_cell 3 0 '15 1 E' 'the colours set'
expect_cell 3 1 'd d a' 'the shell after exit()'
finish
