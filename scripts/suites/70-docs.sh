SUITE_NAME="the API reference and the commands of the README and docs/"
# doxygen for the reference; the README's own commands build, install and
# use the library (pkg-config, git for its tags).
SUITE_PACKAGES="doxygen git pkg-config"
SUITE_BUILDS="debug"
suite_run() { ctest_label debug docs; }
