SUITE_NAME="unit under AddressSanitizer and UBSan"
SUITE_PACKAGES=""
SUITE_BUILDS="asan"
suite_run() { ctest_label asan unit; }
