#!/usr/bin/env bash
# Builds and runs every test suite, then prints one line:
#   N passed, N failed, N skipped
# A suite whose Debian packages are missing is skipped, and named, unless
# this runs as root, when the packages are installed first.
#
# A suite is a file in scripts/suites/ that sets SUITE_NAME, SUITE_PACKAGES
# (Debian packages), SUITE_BUILDS (the presets its suite_run builds, each
# as PRESET or PRESET:TARGET,TARGET, built ahead beside earlier suites) and
# defines suite_run.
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

# load_suite FILE: the suite's name, packages, builds and suite_run.
load_suite() {
  SUITE_NAME="" SUITE_PACKAGES="" SUITE_BUILDS=""
  unset -f suite_run
  . "$1"
}

# First what every suite needs installed, so that the builds below find
# their compilers. A suite's state: ready, or why it does not run.
declare -A suite_state
builds=()
for suite_file in scripts/suites/*.sh; do
  load_suite "$suite_file"
  # shellcheck disable=SC2086 # lists of package names
  missing=$(ensure_packages $BUILD_PACKAGES $SUITE_PACKAGES)
  case $? in
    0)
      suite_state[$suite_file]=ready
      for build in $SUITE_BUILDS; do
        [[ " ${builds[*]} " == *" $build "* ]] || builds+=("$build")
      done
      ;;
    1) suite_state[$suite_file]="missing: $missing" ;;
    *) suite_state[$suite_file]="could not install: $missing" ;;
  esac
done

# Then the builds of every suite that runs, in the suites' order, one after
# another beside the suites (their tests are mostly waiting on other
# programs). Builds are quiet and yield to the tests; a suite asking for a
# build waits for it (build_preset), and one that failed here fails again,
# and is shown, in the suite that asked.
(
  for build in "${builds[@]}"; do
    # shellcheck disable=SC2086 # "preset:target,target" as words
    build_preset ${build//[:,]/ } >/dev/null 2>&1
  done
) &
builds_pid=$!
renice -n 10 -p "$builds_pid" >/dev/null 2>&1
trap 'kill "$builds_pid" 2>/dev/null; rm -f "$apt_updated_stamp"' EXIT

for suite_file in scripts/suites/*.sh; do
  load_suite "$suite_file"
  echo "=== suite: $SUITE_NAME"
  case ${suite_state[$suite_file]} in
    ready) ;;
    missing:*)
      echo "--- $SUITE_NAME: skipped, ${suite_state[$suite_file]} (run as root to install them)"
      report+=("skipped  $SUITE_NAME (${suite_state[$suite_file]})")
      skipped=$((skipped + 1))
      continue
      ;;
    *)
      # Root could have installed them: a suite that could not run has failed.
      echo "--- $SUITE_NAME: ${suite_state[$suite_file]}"
      report+=("FAILED   $SUITE_NAME (${suite_state[$suite_file]})")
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
wait "$builds_pid" 2>/dev/null

echo
echo "=== summary"
printf '  %s\n' "${report[@]}"
echo "$passed passed, $failed failed, $skipped skipped"
[ "$failed" -eq 0 ]
