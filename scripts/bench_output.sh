#!/usr/bin/env bash
# The console's output against std::cout (sync_with_stdio(false)) and
# fmt::print to a FILE*: a million lines of text and numbers written to a
# file by each, the runs interleaved; the median time of each, the ratios,
# the goals (at least 1.5 times std::cout's speed, at least fmt's), and
# whether the three files hold the same bytes. Run by `make bench`; by hand:
#   scripts/bench_output.sh PATH-TO-cmdcode_output_bench
# Settings from the environment:
#   BENCH_OUTPUT_REPETITIONS  runs of each (default 9)
#   BENCH_OUTPUT_LINES        lines a run (default 1000000)
set -u
program=$1
repetitions=${BENCH_OUTPUT_REPETITIONS:-9}
lines=${BENCH_OUTPUT_LINES:-1000000}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

peers="console cout fmt"
for ((i = 0; i < repetitions; i++)); do
  for peer in $peers; do
    "$program" "$peer" "$lines" >"$work/$peer.out" 2>>"$work/$peer.times" || {
      echo "bench_output: the $peer run failed" >&2
      exit 1
    }
  done
done

median() { sort -n "$1" | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
console=$(median "$work/console.times")
cout=$(median "$work/cout.times")
fmt=$(median "$work/fmt.times")
status=0
same=yes
for peer in cout fmt; do
  cmp -s "$work/console.out" "$work/$peer.out" || same=no
done
[ "$same" = yes ] || status=1

echo
echo "Console output, $lines lines of text and numbers to a file" \
  "($(wc -c <"$work/console.out") bytes), medians of $repetitions runs:"
awk -v c="$console" -v o="$cout" -v f="$fmt" -v same="$same" 'BEGIN {
  printf "  console.write        %8.3f s\n", c
  printf "  std::cout            %8.3f s   console %.2fx as fast (goal 1.5x)\n", o, o / c
  printf "  fmt::print to FILE*  %8.3f s   console %.2fx as fast (goal 1x)\n", f, f / c
  printf "  the same bytes: %s\n", same
}'
awk -v c="$console" -v o="$cout" -v f="$fmt" 'BEGIN { exit !(o / c >= 1.5 && f / c >= 1) }' ||
  echo "  a goal is missed"
exit $status
