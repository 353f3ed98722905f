SUITE_NAME="unit"
SUITE_PACKAGES=""
SUITE_BUILDS="debug"
suite_run() { ctest_label debug unit; }
