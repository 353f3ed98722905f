SUITE_NAME="cmdcode-vocab (reports, made headers compiled, a million words)"
SUITE_PACKAGES="groff-base"
suite_run() { build_preset debug && ctest_label debug vocab; }
