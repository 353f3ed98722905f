#!/usr/bin/env bash
# Builds the benchmark program (the "bench" preset) and runs it: every
# benchmark repeated, the repetitions of all of them interleaved in random
# order, and at the end one table of ratios, ours against each peer, from the
# means of the middle half of the repetitions; then cmdcode-vocab against
# sort -u (scripts/bench_vocab.sh).
# Settings from the environment:
#   BENCH_REPETITIONS  repetitions of each benchmark (default 16: two for
#                      each place a timed loop is run from)
#   BENCH_MIN_TIME     seconds each repetition runs at least (default 0.2)
#   BENCH_FILTER       a regular expression of benchmark names (default all;
#                      the word "vocab" stands for cmdcode-vocab's measure,
#                      "tool" for the tool's words a second on the file store)
set -u
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root" || exit 2
# shellcheck source=lib/packages.sh
. scripts/lib/packages.sh
# shellcheck source=lib/build.sh
. scripts/lib/build.sh

# Google Benchmark, and the peers: OpenSSL's MD5 and {fmt}; GNU time for
# cmdcode-vocab's peak memory; the library's X11 and Wayland clients; sway
# and wl-clipboard for the Wayland clipboard against wl-copy.
packages="cmake make g++ libbenchmark-dev libssl-dev libfmt-dev time pkg-config libxcb1-dev
  libwayland-dev sway wl-clipboard passwd util-linux procps strace"
# shellcheck disable=SC2086 # a list of package names
if ! missing=$(ensure_packages $packages); then
  echo "make bench needs these Debian packages: $missing" >&2
  exit 1
fi

build_preset bench || exit 1

./build/bench/bench/cmdcode_bench \
  --benchmark_repetitions="${BENCH_REPETITIONS:-16}" \
  --benchmark_min_time="${BENCH_MIN_TIME:-0.2}" \
  --benchmark_enable_random_interleaving=true \
  --benchmark_report_aggregates_only=true \
  --benchmark_filter="${BENCH_FILTER:-.}"
status=$?

# The Wayland clipboard in a headless sway of its own, with a table of its
# own (scripts/bench_wayland.sh).
if [[ wayland =~ ${BENCH_FILTER:-.} || Wayland =~ ${BENCH_FILTER:-.} ]]; then
  bash scripts/bench_wayland.sh build/bench || status=1
fi

# The tool piped on the file store: words a second, calls a word.
if [[ tool =~ ${BENCH_FILTER:-.} ]]; then
  bash scripts/bench_tool.sh build/bench/app/cmdcode || status=1
fi

# The console's output against std::cout and fmt (scripts/bench_output.sh).
if [[ output =~ ${BENCH_FILTER:-.} ]]; then
  bash scripts/bench_output.sh build/bench/bench/cmdcode_output_bench || status=1
fi

# cmdcode-vocab against sort -u, after the table (scripts/bench_vocab.sh).
if [[ vocab =~ ${BENCH_FILTER:-.} ]]; then
  bash scripts/bench_vocab.sh build/bench/app/cmdcode-vocab || status=1
fi
[[ prompt =~ ${BENCH_FILTER:-.} ]] && { bash scripts/bench_prompt.sh build/bench || status=1; } # the line editor against readline
exit $status
