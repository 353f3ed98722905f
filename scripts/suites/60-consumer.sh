SUITE_NAME="projects that use cmdcode (add_subdirectory, FetchContent, find_package, pkg-config)"
# git for FetchContent's clone; binutils for nm.
SUITE_PACKAGES="git pkg-config binutils"
SUITE_BUILDS="debug"
suite_run() { ctest_label debug consumer; }
