# shellcheck shell=bash
# The example shell at a terminal, as its user meets it: Tab completes its
# words and lists them, the hint offers the rest of a word and Right takes
# it, a word it does not know gets a "did you mean", quit ends it; the
# history file it is given brings the lines back in its next run.
. "$(dirname "$0")/../lib/tmux.sh"
shell="$1/examples/shell"
[ -x "$shell" ] || die "shell was not built"

# line_done TEXT: waits for TEXT after a line, then for the next read.
line_done() {
  tmux_wait_for "$1"
  tmux_wait_blocked
}

history="$work/history"

tmux_start "exec $shell $(printf %q "$history")"
line_done '$'
tmux_keys -l 'hi'
tmux_wait_for '$ history'
[ "$(tmux_format '#{cursor_x}')" = 4 ] || fail "the hint moved the cursor: $(tmux_format '#{cursor_x}')"
tmux_keys Right Enter
line_done '1  history'
tmux_keys -l 'h'
tmux_keys Tab
tmux_keys Tab
tmux_wait_for 'help     history'
tmux_keys -l 'elp'
tmux_keys Enter
line_done 'Words: help history echo clear quit'
tmux_keys -l 'hepl'
tmux_keys Enter
line_done 'shell: no such word: hepl (did you mean help?)'
tmux_keys -l 'ECHO a b'
tmux_keys Enter
line_done 'a b'
tmux_keys -l 'qu'
tmux_keys Tab Enter
status=$(tmux_wait_exit)
[ "$status" = 0 ] || fail "the shell ended with $status"
[ "$(cat "$history")" = "$(printf '%s\n' history help hepl 'ECHO a b' 'quit ')" ] ||
  fail "the history file holds '$(tr '\n' '|' <"$history")'"

# The next run: Up brings back the last line of the one before, and
# `history` lists the lines of both runs.
tmux_stop
tmux_start "exec $shell $(printf %q "$history")"
line_done '$'
tmux_keys Up
tmux_wait_for '$ quit'
tmux_keys C-u
tmux_keys -l 'history'
tmux_keys Enter
line_done '6  history'
finish
