SUITE_NAME="cmdcode-vocab (reports, made headers compiled, a million words)"
# clang++ beside g++: the made header must compile warning-free with both.
SUITE_PACKAGES="groff-base clang"
SUITE_BUILDS="debug"
suite_run() { ctest_label debug vocab; }
