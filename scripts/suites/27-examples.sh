# shellcheck shell=bash disable=SC2034
# Sourced by scripts/test.sh, which reads the SUITE_ settings and runs
# suite_run, where its own ctest_label is defined.
SUITE_NAME="examples (each program built and run)"
SUITE_PACKAGES=""
SUITE_BUILDS="debug"
suite_run() { ctest_label debug examples; }
