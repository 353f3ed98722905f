# shellcheck shell=bash disable=SC2034,SC2154
# Sourced by scripts/test.sh, which reads the SUITE_ settings and runs
# suite_run, where its own `jobs` is set.
SUITE_NAME="X11 clipboard (Xvfb, xclip and xsel as the other programs)"
# libxcb1-dev and pkg-config: the library's own X11 client is built with them;
# python3-gi and gir1.2-gtk-3.0: a GTK 3 program as a reader; xterm and
# xdotool: the line editor in a terminal that cuts its rows; wl-clipboard: a
# Wayland session gone stale beside the display; passwd and util-linux: a
# second local user (useradd, setpriv); strace: how an owner is ended.
SUITE_PACKAGES="xvfb xclip xsel libxcb1-dev pkg-config python3-gi gir1.2-gtk-3.0 xterm xdotool wl-clipboard passwd util-linux strace time python3-pyqt5"
SUITE_BUILDS="debug asan"
# Also under the sanitizers: the owner process is forked from the caller
# without exec. The build without X11 is a Release build of its own, the
# same whichever preset runs the script: it runs once.
# Its tests wait mostly on deadlines and on the other programs: twice as
# many run at once as there are cores.
suite_run() {
  local at_once=$((2 * jobs))
  ctest --test-dir build/debug -L '^x11$' --output-on-failure --timeout 300 -j "$at_once" &&
    ctest --test-dir build/asan -L '^x11$' -E '^x11\.built_without_x11$' --output-on-failure \
      --timeout 300 -j "$at_once"
}
