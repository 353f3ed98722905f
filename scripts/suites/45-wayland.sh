SUITE_NAME="Wayland clipboard (headless sway, wl-clipboard)"
# sway refuses to run as root: the tests run it, and its clients, as a user
# they make (useradd), through setpriv.
SUITE_PACKAGES="sway wl-clipboard passwd util-linux procps"
suite_run() { build_preset debug && ctest_label debug wayland; }
