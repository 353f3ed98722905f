# shellcheck shell=bash
# A private X display for one test script, with its own clipboard lock
# folder, and everything started here stopped when the script exits.
#
#   . "$(dirname "$0")/../lib/xvfb.sh"
#   xvfb_start                  # exports DISPLAY
#   x11_clipboard               # the CLIPBOARD text, as xclip reads it
#   x11_clipboard_xsel          # the same, as xsel reads it
#   x11_clipboard_set TEXT [TYPE]  # sets it with xclip (as TYPE alone)
#   our_processes PROGRAM       # live processes of PROGRAM on this display

. "$(dirname "${BASH_SOURCE[0]}")/common.sh"

XVFB_PID=""
X11_RUNTIME="$work/x11"
mkdir -m 700 "$X11_RUNTIME"
# The desktop's clipboard, chosen because DISPLAY is set and nothing else is.
unset CMDCODE_CLIPBOARD WAYLAND_DISPLAY
# A dead display in a remote or tmux session would make the terminal the
# clipboard of last resort: not the terminal of whoever runs the tests.
export CMDCODE_OSC52=0
export XDG_RUNTIME_DIR="$X11_RUNTIME"

xvfb_stop() {
  stop_process "$XVFB_PID"
  XVFB_PID=""
}
on_exit xvfb_stop

# Xvfb picks a free display number itself and writes it to the descriptor
# given with -displayfd once it accepts clients.
xvfb_start() {
  local number_file="$X11_RUNTIME/display" deadline=$((SECONDS + 20))
  Xvfb -displayfd 3 -nolisten tcp -screen 0 320x200x24 3>"$number_file" >/dev/null 2>&1 &
  XVFB_PID=$!
  until grep -q '^[0-9][0-9]*$' "$number_file" 2>/dev/null; do
    kill -0 "$XVFB_PID" 2>/dev/null || die "Xvfb did not start"
    [ $SECONDS -ge $deadline ] && die "Xvfb gave no display number"
    sleep 0.05
  done
  DISPLAY=":$(head -n 1 "$number_file")"
  export DISPLAY
}

# A display number that nothing serves.
dead_display() {
  local n=4000
  while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do
    n=$((n + 1))
  done
  echo ":$n"
}

x11_clipboard() { timeout 10 xclip -selection clipboard -out 2>/dev/null; }

x11_clipboard_xsel() { timeout 10 xsel --clipboard --output 2>/dev/null; }

# xclip returns before the process it leaves behind has taken the selection:
# this waits until xclip reads the text back.
x11_clipboard_set() {
  local deadline=$((SECONDS + 10))
  printf '%s' "$1" | timeout 10 xclip -selection clipboard ${2:+-t "$2"} -in >/dev/null 2>&1 ||
    return 1
  until [ "$(timeout 10 xclip -selection clipboard -out ${2:+-t "$2"} 2>/dev/null; echo .)" = "$1." ]; do
    [ $SECONDS -ge $deadline ] && return 1
    sleep 0.02
  done
}

# our_processes PROGRAM: the ids of the live processes running PROGRAM (a
# full path) that were started for this script's display: a program and the
# owner processes it forked, which run the same executable. Zombies have
# ended and are left out.
our_processes() {
  local program dir state
  program=$(readlink -f "$1")
  for dir in /proc/[0-9]*; do
    [ "$(readlink "$dir/exe" 2>/dev/null)" = "$program" ] || continue
    tr '\0' '\n' <"$dir/environ" 2>/dev/null | grep -qxF "DISPLAY=$DISPLAY" || continue
    state=$(sed 's/.*) //' "$dir/stat" 2>/dev/null | cut -d' ' -f1)
    [ -n "$state" ] && [ "$state" != Z ] && echo "${dir#/proc/}"
  done
}

# wait_for_processes PROGRAM COUNT: true once exactly COUNT processes of
# PROGRAM are left on this display, false if that takes over 10 seconds.
wait_for_processes() {
  local deadline=$((SECONDS + 10))
  until [ "$(our_processes "$1" | wc -l)" -eq "$2" ]; do
    [ $SECONDS -ge $deadline ] && return 1
    sleep 0.05
  done
}
