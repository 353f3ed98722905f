#!/usr/bin/env bash
# The Wayland clipboard's benchmarks (bench/clipboard_bench.cpp) in a headless
# sway of their own, run as an unprivileged user when run as root, as the
# Wayland tests do: one publication through the library's own client against
# one run of wl-copy, and the tool over 1,000 and 100,000 piped words. Run by
# `make bench` after the other benchmarks; by hand:
#   scripts/bench_wayland.sh BUILD-FOLDER     (build/bench)
# Settings from the environment: BENCH_REPETITIONS (default 5 here: the tool
# over 100,000 words takes seconds a run), BENCH_MIN_TIME (default 0.2).
set -u
build=$(cd "$1" && pwd)
root=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=../tests/integration/lib/sway.sh
. "$root/tests/integration/lib/sway.sh"

sway_start
mkdir -p "$bin/bench" "$bin/app"
{ cp "$build/bench/cmdcode_bench" "$bin/bench/" && cp "$build/app/cmdcode" "$bin/app/" &&
  chmod -R a+rX "$bin"; } || die "could not copy the programs for the session's user"

# The benchmark program finds the tool beside itself (../app/cmdcode).
as_sway "$bin/bench/cmdcode_bench" \
  --benchmark_repetitions="${BENCH_REPETITIONS:-5}" \
  --benchmark_min_time="${BENCH_MIN_TIME:-0.2}" \
  --benchmark_enable_random_interleaving=true \
  --benchmark_report_aggregates_only=true \
  --benchmark_filter='wayland|Wayland' || fail "the benchmarks failed"
finish
