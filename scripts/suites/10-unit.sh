SUITE_NAME="unit"
SUITE_PACKAGES=""
SUITE_BUILDS="debug"
suite_run() { build_preset debug && ctest_label debug unit; }
