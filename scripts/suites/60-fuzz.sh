SUITE_NAME="fuzz targets (clang, libFuzzer), a few seconds each"
# clang is clang 14 on Debian 12; its libFuzzer and sanitizer runtimes are
# only recommended by the compiler, so they are named here.
SUITE_PACKAGES="clang libclang-rt-14-dev"
suite_run() { FUZZ_SECONDS=${FUZZ_SUITE_SECONDS:-5} bash scripts/fuzz.sh; }
