# shellcheck shell=bash disable=SC2034
# Sourced by scripts/test.sh, which reads the SUITE_ settings and runs
# suite_run, where its own ctest_label is defined.
SUITE_NAME="Wayland clipboard (headless sway, the library's own client, wl-clipboard, GTK 3)"
# sway refuses to run as root: the tests run it, and its clients, as a user
# they make (useradd), through setpriv. wl-clipboard is the peer that sets and
# reads beside the library; python3-gi with GTK 3 reads as a desktop program.
SUITE_PACKAGES="sway wl-clipboard python3-gi gir1.2-gtk-3.0 passwd util-linux procps"
SUITE_BUILDS="debug"
# Its tests wait mostly on a compositor of their own.
SUITE_BESIDE=yes
suite_run() { ctest_label debug wayland; }
