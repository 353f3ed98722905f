# shellcheck shell=bash disable=SC2034
# Sourced by scripts/test.sh, which reads the SUITE_ settings and runs
# suite_run, where its own ctest_label is defined.
SUITE_NAME="cmdcode-vocab (reports, made headers compiled, a million words)"
# clang++ beside g++: the made header must compile warning-free with both.
SUITE_PACKAGES="groff-base clang"
SUITE_BUILDS="debug"
suite_run() { ctest_label debug vocab; }
