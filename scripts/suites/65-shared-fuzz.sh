# shellcheck shell=bash disable=SC2034
# Sourced by scripts/test.sh, which reads the SUITE_ settings and runs
# suite_run.
SUITE_NAME="every program against the shared library, built by clang; the fuzz targets a few seconds each"
# clang is clang 14 on Debian 12; its libFuzzer and sanitizer runtimes are
# only recommended by the compiler, so they are named here. The benchmarks
# need Google Benchmark and their peers, OpenSSL and {fmt}.
SUITE_PACKAGES="clang libclang-rt-14-dev libbenchmark-dev libssl-dev libfmt-dev"
SUITE_BUILDS="shared"
# The shared build links the tests, benchmarks and fuzz targets to the
# static copy of the library that reaches its internals, and the tool and
# examples to the library itself: building them all keeps both links
# working. Its fuzz targets then run from it rather than from a build of
# their own.
suite_run() {
  FUZZ_PRESET=shared FUZZ_SECONDS=${FUZZ_SUITE_SECONDS:-5} bash scripts/fuzz.sh
}
