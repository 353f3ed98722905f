# shellcheck shell=bash disable=SC2034
# Sourced by scripts/test.sh, which reads the SUITE_ settings and runs
# suite_run, where its own ctest_label is defined.
SUITE_NAME="tool through pipes"
# strace: the order of the clipboard lock and the file store's removals.
SUITE_PACKAGES="groff-base strace"
SUITE_BUILDS="debug"
suite_run() { ctest_label debug pipe; }
