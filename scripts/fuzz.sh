#!/usr/bin/env bash
# Builds the fuzz targets (preset "fuzz") and runs each one for FUZZ_SECONDS
# (default 30) from its seed corpus in fuzz/corpus/<target>/, then prints one
# line per target: executions and findings. Inputs that widen the coverage go
# to a temporary folder, removed afterwards; the seed corpus is only read.
# An input that breaks a target is kept in build/<preset>/findings/.
#
#   FUZZ_SECONDS=300 scripts/fuzz.sh             every target, 5 minutes each
#   FUZZ_TARGETS="text_fuzz" scripts/fuzz.sh     only the targets named
#   FUZZ_PRESET=shared scripts/fuzz.sh           the targets of another preset
#
# The exit status is 0 when no target found anything and every one ran.
set -u
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root" || exit 2

seconds=${FUZZ_SECONDS:-30}
case $seconds in '' | *[!0-9]*) echo "FUZZ_SECONDS must be a whole number of seconds" >&2; exit 2 ;; esac
preset=${FUZZ_PRESET:-fuzz}
# shellcheck source=lib/build.sh
. scripts/lib/build.sh

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
build_preset "$preset" || exit 1

if [ -n "${FUZZ_TARGETS:-}" ]; then
  targets=$FUZZ_TARGETS
else
  targets=$(cd fuzz && printf '%s\n' *_fuzz.cpp | sed 's|\.cpp$||')
fi

findings_root=build/$preset/findings

# fuzz_target NAME: runs one target; its line of the summary goes to
# $work/NAME.result, what it said about a finding to standard output, and
# the status is 1 when it found something or did not run.
fuzz_target() {
  local name=$1 binary=build/$preset/fuzz/$1 findings=$findings_root/$1 before after found rc
  local executions seeds=()
  if [ ! -x "$binary" ]; then
    echo "$name: not built" >"$work/$name.result"
    return 1
  fi
  mkdir -p "$findings" "$work/$name"
  before=$(find "$findings" -type f | wc -l)
  [ -d "fuzz/corpus/$name" ] && seeds=("fuzz/corpus/$name")
  # -timeout: an input that takes this long is a hang, and a finding.
  "$binary" -max_total_time="$seconds" -timeout=20 -print_final_stats=1 \
    -artifact_prefix="$findings/" "$work/$name" "${seeds[@]}" >"$work/$name.log" 2>&1
  rc=$?
  executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/$name.log" | tail -n 1)
  after=$(find "$findings" -type f | wc -l)
  found=$((after - before))
  echo "$name: ${executions:-0} executions, $found findings" >"$work/$name.result"
  if [ "$rc" -ne 0 ] || [ "$found" -ne 0 ]; then
    # What libFuzzer and the sanitizer said about it.
    echo "=== $name"
    grep -E 'ERROR|SUMMARY|Test unit written|deadly signal|==[0-9]+==' "$work/$name.log" | head -n 20
    [ "$found" -eq 0 ] && echo "$name: exit status $rc, no input kept" >"$work/$name.result"
    return 1
  fi
}

# Each target is one process on one core: as many run at once as the
# builds run jobs.
status=0
running=0
for name in $targets; do
  if [ "$running" -ge "$build_jobs" ]; then
    wait -n || status=1
    running=$((running - 1))
  fi
  echo "=== $name, ${seconds}s"
  fuzz_target "$name" &
  running=$((running + 1))
done
while [ "$running" -gt 0 ]; do
  wait -n || status=1
  running=$((running - 1))
done
results=()
for name in $targets; do
  results+=("$(cat "$work/$name.result")")
done

echo
echo "=== fuzzing, ${seconds}s per target"
printf '  %s\n' "${results[@]}"
[ "$status" -eq 0 ] || echo "inputs that broke a target: $findings_root/<target>/"
exit "$status"
