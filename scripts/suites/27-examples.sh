SUITE_NAME="examples (each program built and run)"
SUITE_PACKAGES=""
SUITE_BUILDS="debug"
suite_run() { ctest_label debug examples; }
