# shellcheck shell=bash
# How the session's settings meet a working X display: a WAYLAND_DISPLAY that
# names no compositor gives way to X11, and says so; a CMDCODE_CLIPBOARD that
# is not understood is said once and the display still gets every code; a
# clipboard folder refused to this user (another local user made it) stops
# no publication to the display, and is said once, naming the folder, why it
# was refused and what to do.
. "$(dirname "$0")/../lib/xvfb.sh"
. "$(dirname "$0")/../lib/refused_folder.sh"
tool="$1/app/cmdcode"
steps="$1/tests/clipboard_steps"
command -v wl-copy >/dev/null || die "wl-copy is missing: the suite installs wl-clipboard"
xvfb_start

# run_tool NAME ENV...: help then quit through the tool under ENV; xclip
# must read the last code, and standard error goes to $work/err.
run_tool() {
  local name=$1 out
  shift
  out=$(printf 'help\nquit\n' | env "$@" timeout 10 "$tool" 2>"$work/err")
  [ "$out" = "$(printf '>1886152040\n>1953068401')" ] || fail "$name: $(printf '%q' "$out")"
  [ "$(x11_clipboard)" = 1953068401 ] || fail "$name: xclip reads '$(x11_clipboard)'"
}

# expect_line NAME LINE: standard error is exactly LINE.
expect_line() {
  [ "$(cat "$work/err")" = "$2" ] || fail "$1: standard error $(printf '%q' "$(cat "$work/err")")"
}

# A WAYLAND_DISPLAY left behind by a compositor that has gone: its socket is
# there and nobody listens, or there is not even the socket.
stale="$X11_RUNTIME/wayland-stale"
python3 -c 'import socket, sys; socket.socket(socket.AF_UNIX).bind(sys.argv[1])' "$stale" ||
  die "no socket file could be made"
for display in wayland-stale wayland-none; do
  x11_clipboard_set before || fail "xclip could not set the text"
  run_tool "WAYLAND_DISPLAY=$display" WAYLAND_DISPLAY=$display
  expect_line "WAYLAND_DISPLAY=$display" ""
  reach=$(env WAYLAND_DISPLAY=$display "$steps" reach)
  [ "$reach" = "reach 1 the X11 clipboard of DISPLAY=$DISPLAY (WAYLAND_DISPLAY=$display names no compositor that answers)" ] ||
    fail "WAYLAND_DISPLAY=$display: $reach"
done

# A choice that is not understood: said once, in one line, and the session
# decides.
x11_clipboard_set before || fail "xclip could not set the text"
run_tool "CMDCODE_CLIPBOARD=X11" CMDCODE_CLIPBOARD=X11
expect_line "CMDCODE_CLIPBOARD=X11" \
  "cmdcode: CMDCODE_CLIPBOARD=X11 is not one of wayland, x11 or file: the clipboard is chosen as if it were unset"

# Without XDG_RUNTIME_DIR the folder is made in the shared temporary folder,
# where another user may have made it first.
make_refused_folder
x11_clipboard_set before || fail "xclip could not set the text"
run_tool "folder refused" -u XDG_RUNTIME_DIR TMPDIR="$SHARED_TMP"
expect_line "folder refused" "$(refused_folder_line)"
[ -z "$(ls -A "$REFUSED_FOLDER" 2>/dev/null)" ] ||
  fail "something was made in the refused folder: $(ls -A "$REFUSED_FOLDER")"
finish
