SUITE_NAME="terminal (tmux pseudo-terminal)"
# bsdutils for script(1), which records what reaches a terminal; passwd and
# util-linux for a second local user (useradd, setpriv).
SUITE_PACKAGES="tmux bsdutils passwd util-linux"
SUITE_BUILDS="debug"
suite_run() { ctest_label debug pty; }
