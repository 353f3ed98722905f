SUITE_NAME="terminal (tmux pseudo-terminal)"
# bsdutils for script(1), which records what reaches a terminal.
SUITE_PACKAGES="tmux bsdutils"
suite_run() { build_preset debug && ctest_label debug pty; }
