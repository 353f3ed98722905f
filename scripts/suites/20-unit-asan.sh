# shellcheck shell=bash disable=SC2034
# Sourced by scripts/test.sh, which reads the SUITE_ settings and runs
# suite_run, where its own ctest_label is defined.
SUITE_NAME="unit under AddressSanitizer and UBSan"
SUITE_PACKAGES=""
SUITE_BUILDS="asan"
suite_run() { ctest_label asan unit; }
