# shellcheck shell=bash
# The terminal as the clipboard of last resort: inside tmux (which takes
# OSC 52 with set-clipboard on) or over SSH, with no display, the tool's
# codes reach tmux's paste buffer; never as bytes in a redirected output.
. "$(dirname "$0")/../lib/tool.sh" "$1"
. "$(dirname "$0")/../lib/refused_folder.sh"

tmux_start 'sleep 600'
tmux_cmd set-option -g set-clipboard on >/dev/null

# The newest paste buffer, or "(none)".
newest_buffer() { tmux_cmd show-buffer 2>/dev/null || echo "(none)"; }

# in_pane COMMAND: runs COMMAND in the pane, on a cleared screen, and waits
# until the pane shows its exit status. The pane's output is taken in order, so by then whatever
# the command sent to the terminal has reached tmux: a program that ends at
# once can otherwise leave its last bytes unread when its terminal closes.
in_pane() {
  tmux_cmd respawn-pane -k "printf '\\033[H\\033[2J'; $1; echo \"[status \$?]\"; exec sleep 600"
  tmux_wait_for '[status '
  status=$(tmux_screen | sed -n 's/.*\[status \([0-9]*\)\].*/\1/p')
}

# run_in_pane ENV...: runs the tool with the words help and quit piped in and
# its output to a file, in a session without a display; ENV is given to env
# (its -u options first).
run_in_pane() {
  rm -f "$runtime/out"
  in_pane "$(printf "printf 'help\\\\nquit\\\\n' | env -u DISPLAY -u WAYLAND_DISPLAY -u CMDCODE_CLIPBOARD -u CMDCODE_OSC52 -u SSH_TTY -u SSH_CONNECTION" ) $* $(printf 'XDG_RUNTIME_DIR=%q %q' "$runtime" "$tool") >$(printf %q "$runtime/out")"
  [ "$status" = 0 ] || fail "$*: exit status $status"
  grep -q $'\e' "$runtime/out" && fail "$*: an escape sequence went into the redirected output"
  [ "$(cat "$runtime/out")" = ">1886152040
>1953068401" ] || fail "$*: output $(cat -v "$runtime/out")"
}

# ENV | the newest buffer afterwards ("same" for unchanged). Nothing serves
# display :7919: an X11 clipboard that cannot be reached.
while IFS='|' read -r environment expected; do
  tmux_cmd delete-buffer 2>/dev/null
  tmux_cmd set-buffer "before"
  # shellcheck disable=SC2086 # the assignments are words; none is no word
  run_in_pane $environment
  [ "$expected" = same ] && expected=before
  [ "$(newest_buffer)" = "$expected" ] || fail "$environment: the newest buffer is '$(newest_buffer)', not '$expected'"
done <<'CASES'
|1953068401
CMDCODE_OSC52=0|same
CMDCODE_CLIPBOARD=file|same
CMDCODE_CLIPBOARD=file CMDCODE_OSC52=1|1953068401
-u TMUX SSH_CONNECTION=10.0.0.1_5000_10.0.0.2_22|1953068401
-u TMUX SSH_TTY=/dev/pts/9|1953068401
-u TMUX|same
DISPLAY=:7919|1953068401
DISPLAY=:7919 CMDCODE_OSC52=0|same
CASES

# tmux's own default, set-clipboard external, drops OSC 52: the codes go
# through tmux load-buffer -w instead, and nothing is said. With set-clipboard
# off they still reach tmux's buffer that way.
for setting in external off; do
  tmux_cmd set-option -g set-clipboard "$setting" >/dev/null
  tmux_cmd delete-buffer 2>/dev/null
  tmux_cmd set-buffer "before"
  run_in_pane
  [ "$(newest_buffer)" = 1953068401 ] || fail "set-clipboard $setting: the newest buffer is '$(newest_buffer)'"
  ! tmux_screen | grep -q 'cmdcode:' || fail "set-clipboard $setting: the tool said $(tmux_screen | grep 'cmdcode:')"
  tmux_cmd set-buffer "before"
  run_in_pane DISPLAY=:7919
  [ "$(newest_buffer)" = 1953068401 ] ||
    fail "set-clipboard $setting, unreachable display: the newest buffer is '$(newest_buffer)'"
done
tmux_cmd set-option -g set-clipboard on >/dev/null

# Texts up to the limit go whole; a longer one would be cut by some
# terminals and pasted as if whole, so it is not sent at all.
clipboard_set="$1/tests/clipboard_set"
for size in 74994 74995; do
  head -c "$size" /dev/zero | tr '\0' x >"$runtime/text"
  tmux_cmd set-buffer "before"
  in_pane "$(printf 'env CMDCODE_CLIPBOARD=file CMDCODE_OSC52=1 XDG_RUNTIME_DIR=%q %q <%q' "$runtime" "$clipboard_set" "$runtime/text")"
  [ "$status" = 0 ] || fail "$size bytes: exit status $status"
  expected=before
  [ "$size" = 74994 ] && expected=$(cat "$runtime/text")
  [ "$(newest_buffer)" = "$expected" ] || fail "$size bytes: the newest buffer holds $(newest_buffer | wc -c) bytes"
done

# A clipboard folder refused to this user (another local user made it) does
# not stop the terminal's clipboard: the code reaches tmux, and one line
# names the folder, why it was refused and what to do.
make_refused_folder
tmux_cmd set-buffer "before"
in_pane "$(printf "printf 'help\\nquit\\n' | env -u DISPLAY -u WAYLAND_DISPLAY -u CMDCODE_CLIPBOARD -u CMDCODE_OSC52 -u XDG_RUNTIME_DIR TMPDIR=%q %q >/dev/null 2>%q" "$SHARED_TMP" "$tool" "$runtime/err")"
[ "$status" = 0 ] || fail "refused folder: exit status $status"
[ "$(newest_buffer)" = 1953068401 ] || fail "refused folder: the newest buffer is '$(newest_buffer)'"
[ "$(cat "$runtime/err")" = "$(refused_folder_line)" ] ||
  fail "refused folder: standard error $(printf '%q' "$(cat "$runtime/err")")"

# A display that cannot be reached: the terminal takes the code, and the one
# line says both why the display did not and that the terminal did.
tmux_cmd set-buffer "before"
in_pane "$(printf "printf 'help\\nquit\\n' | env -u WAYLAND_DISPLAY -u CMDCODE_CLIPBOARD -u CMDCODE_OSC52 -u SSH_TTY -u SSH_CONNECTION DISPLAY=:7919 XDG_RUNTIME_DIR=%q %q >/dev/null 2>%q" "$runtime" "$tool" "$runtime/err")"
[ "$status" = 0 ] || fail "unreachable display: exit status $status"
[ "$(newest_buffer)" = 1953068401 ] || fail "unreachable display: the newest buffer is '$(newest_buffer)'"
[ "$(cat "$runtime/err")" = "cmdcode: the code could not be put on the X11 clipboard of DISPLAY=:7919: no X server could be reached at DISPLAY=:7919 (is it running, and may this user connect to it?); it was sent to the terminal through OSC 52 (it reaches the clipboard where the terminal allows it)" ] ||
  fail "unreachable display: standard error $(printf '%q' "$(cat "$runtime/err")")"

# Typed at the terminal, the last code is on the buffer after the tool ends.
tmux_cmd delete-buffer 2>/dev/null
tmux_cmd respawn-pane -k "$(printf 'exec env -u DISPLAY -u WAYLAND_DISPLAY -u CMDCODE_CLIPBOARD -u CMDCODE_OSC52 XDG_RUNTIME_DIR=%q %q' "$runtime" "$tool")"
tmux_wait_cursor 1 0
tool_type -l 'help'; tmux_keys Enter
tmux_wait_for '1886152040'
tool_type -l 'quit'; tmux_keys Enter
status=$(tmux_wait_exit)
[ "$status" = 0 ] || fail "typed: exit status $status"
tmux_wait_for '1953068401'  # shown after it was sent, so tmux has taken both
[ "$(newest_buffer)" = 1953068401 ] || fail "typed: the newest buffer is '$(newest_buffer)'"
finish
