#!/usr/bin/env bash
# Builds and runs every test suite, then prints one line:
#   N passed, N failed, N skipped
# A suite whose Debian packages are missing is skipped, and named, unless
# this runs as root, when the packages are installed first.
set -u
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root" || exit 2
. scripts/lib/packages.sh
# ccache spares the suites compiling the same sources again (see build.sh);
# without it every build compiles afresh, and nothing else changes.
if [ "${CMDCODE_CCACHE:-1}" != 0 ] && ! missing=$(ensure_packages ccache); then
  echo "=== without ccache (missing: $missing): every build compiles afresh"
fi
. scripts/lib/build.sh  # build_preset, and the number of jobs

# The tests run as many at once as the builds run jobs.
jobs=$build_jobs
export CMDCODE_ROOT="$root"  # where the Wine scripts find the Windows build
# Every suite has what its tests need (installed or built first): a test
# that finds something missing fails rather than reporting itself skipped.
export CMDCODE_TESTS_COMPLETE=1

# ctest_label PRESET LABEL: run the tests of one label in a preset's build.
ctest_label() {
  ctest --test-dir "build/$1" -L "^$2\$" --output-on-failure --timeout 300 -j "$jobs"
}

# What every suite builds with; GoogleTest for the unit tests each build has,
# libxcb and libwayland-client (found with pkg-config; wayland-scanner comes
# with the latter) for the X11 and Wayland clipboards of the native builds.
BUILD_PACKAGES="cmake make g++ libgtest-dev pkg-config libxcb1-dev libwayland-dev"

passed=0 failed=0 skipped=0
report=()

for suite_file in scripts/suites/*.sh; do
  SUITE_NAME="" SUITE_PACKAGES=""
  unset -f suite_run
  . "$suite_file"
  echo "=== suite: $SUITE_NAME"
  # shellcheck disable=SC2086 # lists of package names
  missing=$(ensure_packages $BUILD_PACKAGES $SUITE_PACKAGES)
  case $? in
    1)
      echo "--- $SUITE_NAME: skipped, missing packages: $missing (run as root to install them)"
      report+=("skipped  $SUITE_NAME (missing: $missing)")
      skipped=$((skipped + 1))
      continue
      ;;
    2)
      # Root could have installed them: a suite that could not run has failed.
      echo "--- $SUITE_NAME: failed to install: $missing"
      report+=("FAILED   $SUITE_NAME (could not install: $missing)")
      failed=$((failed + 1))
      continue
      ;;
  esac
  # Each suite's time in the summary, so that a slower run shows where.
  started=$SECONDS
  if (suite_run); then
    report+=("passed   $SUITE_NAME ($((SECONDS - started)) s)")
    passed=$((passed + 1))
  else
    report+=("FAILED   $SUITE_NAME ($((SECONDS - started)) s)")
    failed=$((failed + 1))
  fi
done

echo
echo "=== summary"
printf '  %s\n' "${report[@]}"
echo "$passed passed, $failed failed, $skipped skipped"
[ "$failed" -eq 0 ]
