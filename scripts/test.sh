#!/usr/bin/env bash
# Builds and runs every test suite, then prints one line:
#   N passed, N failed, N skipped
# A suite whose Debian packages are missing is skipped, and named, unless
# this runs as root, when the packages are installed first.
#
# A suite is a file in scripts/suites/ that sets SUITE_NAME, SUITE_PACKAGES
# (Debian packages), SUITE_BUILDS (the presets its tests need, each as
# PRESET or PRESET:TARGET,TARGET, built ahead beside earlier suites and
# checked again before its tests) and defines suite_run, which runs the
# tests; SUITE_BESIDE=yes lets it run beside the suites after it.
set -u
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root" || exit 2
# shellcheck source=lib/packages.sh
. scripts/lib/packages.sh
# ccache spares the suites compiling the same sources again (see build.sh);
# without it every build compiles afresh, and nothing else changes.
if [ "${CMDCODE_CCACHE:-1}" != 0 ] && ! missing=$(ensure_packages ccache); then
  echo "=== without ccache (missing: $missing): every build compiles afresh"
fi
# shellcheck source=lib/build.sh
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

# build_named PRESET[:TARGET,TARGET]: build_preset of one of SUITE_BUILDS.
build_named() {
  # shellcheck disable=SC2086 # "preset:target,target" as words
  build_preset ${1//[:,]/ }
}

# load_suite FILE: the suite's name, packages, builds and suite_run.
load_suite() {
  SUITE_NAME="" SUITE_PACKAGES="" SUITE_BUILDS="" SUITE_BESIDE=""
  unset -f suite_run
  # shellcheck source=/dev/null # each suite is checked as a file of its own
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
    build_named "$build" >/dev/null 2>&1
  done
) &
builds_pid=$!
renice -n 10 -p "$builds_pid" >/dev/null 2>&1
beside_pids=()
results=$(mktemp -d)
trap 'kill "$builds_pid" "${beside_pids[@]}" 2>/dev/null; rm -rf "$apt_updated_stamp" "$results"' EXIT

# run_suite N: builds what the loaded suite needs (at once when it was built
# ahead) and runs its tests, its output to standard output; its line of the
# summary goes to $results/N.
run_suite() {
  local started=$SECONDS build built=yes
  for build in $SUITE_BUILDS; do
    build_named "$build" || built=no
  done
  if [ "$built" = yes ] && (suite_run); then
    echo "passed   $SUITE_NAME ($((SECONDS - started)) s)" >"$results/$1"
  else
    echo "FAILED   $SUITE_NAME ($((SECONDS - started)) s)" >"$results/$1"
  fi
}

# A suite with SUITE_BESIDE=yes waits mostly on programs of its own (Wine,
# a compositor), which nothing else uses: it runs beside the suites after
# it, and what it wrote is shown once they are done.
index=0
beside=()
for suite_file in scripts/suites/*.sh; do
  index=$((index + 1))
  load_suite "$suite_file"
  echo "=== suite: $SUITE_NAME"
  case ${suite_state[$suite_file]} in
    ready) ;;
    missing:*)
      echo "--- $SUITE_NAME: skipped, ${suite_state[$suite_file]} (run as root to install them)"
      echo "skipped  $SUITE_NAME (${suite_state[$suite_file]})" >"$results/$index"
      continue
      ;;
    *)
      # Root could have installed them: a suite that could not run has failed.
      echo "--- $SUITE_NAME: ${suite_state[$suite_file]}"
      echo "FAILED   $SUITE_NAME (${suite_state[$suite_file]})" >"$results/$index"
      continue
      ;;
  esac
  if [ "$SUITE_BESIDE" = yes ]; then
    echo "--- runs beside the next suites; its output follows theirs"
    echo "=== suite: $SUITE_NAME, beside the others" >"$results/$index.log"
    run_suite "$index" >>"$results/$index.log" 2>&1 &
    beside_pids+=($!)
    beside+=("$index")
    continue
  fi
  run_suite "$index"
done
wait "${beside_pids[@]}"
for index in "${beside[@]}"; do
  cat "$results/$index.log"
done
wait "$builds_pid" 2>/dev/null

# Each suite's time in the summary, so that a slower run shows where.
echo
echo "=== summary"
passed=0 failed=0 skipped=0
# shellcheck disable=SC2010 # the folder holds only the names written above
for result in $(ls "$results" | grep -x '[0-9]*' | sort -n); do
  line=$(cat "$results/$result")
  echo "  $line"
  case $line in
    passed*) passed=$((passed + 1)) ;;
    skipped*) skipped=$((skipped + 1)) ;;
    *) failed=$((failed + 1)) ;;
  esac
done
echo "$passed passed, $failed failed, $skipped skipped"
[ "$failed" -eq 0 ]
