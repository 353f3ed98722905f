# shellcheck shell=bash disable=SC2034
# Sourced by scripts/test.sh, which reads the SUITE_ settings and runs
# suite_run, where its own ctest_label is defined.
SUITE_NAME="terminal (tmux pseudo-terminal)"
# bsdutils for script(1), which records what reaches a terminal; passwd and
# util-linux for a second local user (useradd, setpriv).
SUITE_PACKAGES="tmux bsdutils passwd util-linux"
SUITE_BUILDS="debug"
suite_run() { ctest_label debug pty; }
