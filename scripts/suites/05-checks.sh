# shellcheck shell=bash disable=SC2034
# Sourced by scripts/test.sh, which reads the SUITE_ settings and runs
# suite_run.
SUITE_NAME="checks of the sources (shellcheck, clang-tidy)"
# MinGW-w64 and GoogleTest's sources: the mingw-x86_64 preset is configured so
# that clang-tidy reads the Windows files as that build compiles them.
SUITE_PACKAGES="shellcheck clang-tidy g++-mingw-w64-x86-64-posix googletest"
# clang-tidy reads the debug build's compile database and the protocol
# headers that building the library generates.
SUITE_BUILDS="debug:cmdcode"
# Each check is a script that looks at the tree and fails listing what it
# found. Every check runs, whichever fails, so that one run shows all there
# is to mend; a new check joins the list (with its packages and any build
# it reads above). First of the suites, so that what it finds shows early.
suite_run() {
  local checks=(scripts/check_shell.sh scripts/check_tidy.sh) check failed=0
  for check in "${checks[@]}"; do
    echo "--- $check"
    bash "$check" || failed=1
  done
  return "$failed"
}
