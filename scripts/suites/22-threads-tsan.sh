# shellcheck shell=bash disable=SC2034,SC2154
# Sourced by scripts/test.sh, which reads the SUITE_ settings and runs
# suite_run, where its own `jobs` is set.
SUITE_NAME="clipboard from several threads, under ThreadSanitizer"
SUITE_PACKAGES=""
SUITE_BUILDS="tsan:cmdcode_unit_tests"
# The clipboard's tests, the threaded ones among them, in a build of their
# own: ThreadSanitizer and AddressSanitizer exclude each other. Only the
# unit tests and the helper programs they start are built there.
suite_run() { ctest --test-dir build/tsan -L '^unit$' -R '^Clipboard' --output-on-failure --timeout 300 -j "$jobs"; }
