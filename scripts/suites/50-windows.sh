# shellcheck shell=bash disable=SC2034
# Sourced by scripts/test.sh, which reads the SUITE_ settings and runs
# suite_run.
SUITE_NAME="Windows build (MinGW-w64 cross builds, run under Wine)"
# googletest: its sources, built by the cross builds for their target.
SUITE_PACKAGES="g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix googletest wine64 tmux"
SUITE_BUILDS="mingw-x86_64 mingw-x86_64-shared mingw-i686 debug"
# Its tests wait mostly on Wine, in a prefix of their own.
SUITE_BESIDE=yes
# The 64-bit build is also made with cmdcode as a DLL (library and tool).
# The 32-bit build is built and linked only: a 64-bit Wine without its
# 32-bit half runs no 32-bit program. The scripts under tests/integration/wine
# are registered in the native build and run the 64-bit build's programs, one
# at a time (they share the clipboard), in one Wine prefix made for this run.
suite_run() {
  # shellcheck source=../../tests/integration/wine/lib/wine.sh
  . tests/integration/wine/lib/wine.sh
  trap wine_prefix_stop EXIT
  wine_prefix_start || { echo "the Wine prefix could not be made"; return 1; }
  ctest --test-dir build/debug -L '^wine$' --output-on-failure --timeout 300 -j 1
}
