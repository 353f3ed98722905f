# shellcheck shell=bash disable=SC2034
# Sourced by scripts/test.sh, which reads the SUITE_ settings and runs
# suite_run, where its own ctest_label is defined.
SUITE_NAME="projects that use cmdcode (add_subdirectory, FetchContent, find_package, pkg-config)"
# git for FetchContent's clone; binutils for nm.
SUITE_PACKAGES="git pkg-config binutils"
SUITE_BUILDS="debug"
suite_run() { ctest_label debug consumer; }
