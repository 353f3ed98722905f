# shellcheck shell=bash disable=SC2034
# Sourced by scripts/test.sh, which reads the SUITE_ settings and runs
# suite_run, where its own ctest_label is defined.
SUITE_NAME="the API reference and the commands of the README and docs/"
# doxygen for the reference (python3 reads its XML form); the README's own
# commands build, install and use the library (pkg-config, git for its tags).
SUITE_PACKAGES="doxygen git pkg-config python3"
SUITE_BUILDS="debug"
suite_run() { ctest_label debug docs; }
