# shellcheck shell=bash
# A private headless sway for one test script, and everything started here
# stopped when the script exits. sway refuses to run as root, so a script
# running as root runs sway and its clients as an unprivileged user made for
# the purpose; the programs under test are copied where that user can run
# them, since the build tree may lie in folders it cannot enter.
#
#   . "$(dirname "$0")/../lib/sway.sh"
#   sway_start                    # a compositor; sets WAYLAND_DISPLAY
#   sway_install PATH...          # copies programs for the user; sets $bin
#   as_sway COMMAND...            # runs COMMAND as the user, in the session
#   bare SECONDS COMMAND...       # the same with an empty PATH, bounded in time
#   gtk_read WHAT                 # what a GTK 3 program with a window reads
#   sway_stop                     # the compositor goes away

. "$(dirname "${BASH_SOURCE[0]}")/common.sh"

SWAY_USER=cmdcode-sway
SWAY_PID=""
SWAY_DIR=$(mktemp -d)  # the session's runtime folder, the clipboard's too
chmod 700 "$SWAY_DIR"
bin="$SWAY_DIR/bin"
WAYLAND_DISPLAY=""

if [ "$(id -u)" = 0 ]; then
  id -u "$SWAY_USER" >/dev/null 2>&1 ||
    useradd --system --no-create-home --shell /usr/sbin/nologin "$SWAY_USER" ||
    die "the user $SWAY_USER could not be made"
  chown "$(id -u "$SWAY_USER"):$(id -g "$SWAY_USER")" "$SWAY_DIR"
  SWAY_AS=(setpriv --reuid="$(id -u "$SWAY_USER")" --regid="$(id -g "$SWAY_USER")" --clear-groups)
else
  SWAY_AS=()
fi

# as_sway COMMAND...: COMMAND as the session's user, with a clean
# environment: the session's folder and display, and nothing of the caller's
# (no DISPLAY, no clipboard choice).
as_sway() {
  "${SWAY_AS[@]}" env -i PATH=/usr/local/bin:/usr/bin:/bin HOME="$SWAY_DIR" \
    XDG_RUNTIME_DIR="$SWAY_DIR" WAYLAND_DISPLAY="$WAYLAND_DISPLAY" "$@"
}

# bare SECONDS COMMAND...: COMMAND as the session's user with an empty PATH,
# so that wl-clipboard's programs are hidden from it, ended after SECONDS.
bare() {
  local seconds=$1
  shift
  timeout "$seconds" "${SWAY_AS[@]}" env -i PATH= HOME="$SWAY_DIR" XDG_RUNTIME_DIR="$SWAY_DIR" \
    WAYLAND_DISPLAY="$WAYLAND_DISPLAY" "$@"
}

# gtk_read WHAT: what a GTK 3 program reads from the clipboard (see
# tests/helpers/gtk/gtk_clipboard_read.py), with a window of its own shown
# in the session; status 1 when it reads nothing. Needs sway_install of the
# reader first.
gtk_read() {
  as_sway NO_AT_BRIDGE=1 GDK_BACKEND=wayland timeout 20 /usr/bin/python3 \
    "$bin/gtk_clipboard_read.py" --window "$1" 2>/dev/null
}

sway_stop() {
  stop_process "$SWAY_PID"
  SWAY_PID=""
}

# sway_leftovers: the processes still running in this session (found by
# their runtime folder), one id a line.
sway_leftovers() {
  local pid
  for pid in $(pgrep -u "$("${SWAY_AS[@]}" id -u)"); do
    [ "$pid" = "$SWAY_PID" ] && continue
    tr '\0' '\n' 2>/dev/null <"/proc/$pid/environ" | grep -qxF "XDG_RUNTIME_DIR=$SWAY_DIR" &&
      echo "$pid"
  done
}

sway_cleanup() {
  local pid
  sway_stop
  # wl-copy serves its text from a process of its own, which ends with the
  # compositor; anything of this session still there is ended by its id.
  for pid in $(sway_leftovers); do kill -KILL "$pid" 2>/dev/null; done
  rm -rf "$SWAY_DIR"
}
on_exit sway_cleanup

# sway_start: a headless compositor with software rendering, no input
# devices and no configuration, in the session's folder.
sway_start() {
  local deadline=$((SECONDS + 20)) socket
  # Started as a plain command, not through as_sway, so that $! is sway
  # itself (setpriv and env exec it) rather than a subshell.
  "${SWAY_AS[@]}" env -i PATH=/usr/local/bin:/usr/bin:/bin HOME="$SWAY_DIR" \
    XDG_RUNTIME_DIR="$SWAY_DIR" WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 \
    WLR_RENDERER=pixman sway -c /dev/null >"$SWAY_DIR/sway.log" 2>&1 &
  SWAY_PID=$!
  # shellcheck disable=SC2010 # sway's own names: wayland-N and wayland-N.lock
  until socket=$(cd "$SWAY_DIR" && ls wayland-[0-9]* 2>/dev/null | grep -v lock | head -n 1) &&
    [ -n "$socket" ]; do
    kill -0 "$SWAY_PID" 2>/dev/null || die "sway did not start: $(tail -n 5 "$SWAY_DIR/sway.log")"
    [ $SECONDS -ge $deadline ] && die "sway made no socket"
    sleep 0.05
  done
  WAYLAND_DISPLAY=$socket
  # Ready once a client gets an answer.
  until as_sway timeout 5 wl-copy --clear 2>/dev/null; do
    [ $SECONDS -ge $deadline ] && die "sway answers no client"
    sleep 0.05
  done
}

# sway_install PATH...: copies the programs into $bin, readable and
# runnable by everyone.
sway_install() {
  mkdir -p "$bin"
  { cp "$@" "$bin/" && chmod 755 "$bin" "$bin"/*; } || die "could not copy $*"
}
