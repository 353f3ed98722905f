#!/usr/bin/env bash
# The console's line editor against bash's readline (`read -e`), both at a
# pseudo-terminal of 80 columns driven by bench/prompt_pty_driver.cpp: the
# bytes each writes back for a key on a line of 2,000 characters, and the
# time each takes for a paste of one line of 1 MiB, marked as a paste and
# bare. Run by `make bench` after the other benchmarks; by hand:
#   scripts/bench_prompt.sh build/bench
# Settings from the environment:
#   BENCH_PROMPT_REPETITIONS  runs of each paste (default 3; the median)
#   BENCH_PROMPT_BYTES        the paste's size (default 1048576)
#   BENCH_PROMPT_LIMIT        seconds a paste may take before it is stopped
#                             (default 60)
set -u
build=$1
driver="$build/bench/prompt_pty_driver"
ours=("$build/bench/prompt_reader")
peer=(bash --norc --noprofile -c 'read -e -p "> " line')
repetitions=${BENCH_PROMPT_REPETITIONS:-3}
bytes=${BENCH_PROMPT_BYTES:-1048576}
limit=${BENCH_PROMPT_LIMIT:-60}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$driver" keys "${ours[@]}" >"$work/ours.keys" || exit 1
"$driver" keys "${peer[@]}" >"$work/peer.keys" || exit 1

echo
echo "The line editor against bash's readline through a pty, 80 columns:"
key_row() {
  local ours_bytes peer_bytes
  ours_bytes=$(awk -v k="$1" '$1 == k { print $2 }' "$work/ours.keys")
  peer_bytes=$(awk -v k="$1" '$1 == k { print $2 }' "$work/peer.keys")
  awk -v what="$2" -v o="$ours_bytes" -v p="$peer_bytes" 'BEGIN {
    ratio = o > 0 ? sprintf("%6.2fx", p / o) : (p > 0 ? "   inf" : "  1.00x")
    printf "  %-52s %s   (%d bytes a key, readline %d)\n", what, ratio, o, p
  }'
}
key_row typed-at-end "bytes: a key typed at the end of 2,000 characters"
key_row left-at-end "bytes: Left at the end of 2,000 characters"
key_row typed-in-middle "bytes: a key typed 1,000 characters in"

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
# A run stopped at the limit counts as the limit, and says so.
column() { awk -v c="$2" -v l="$limit" '{ print $1 == "stopped" ? l : $c }' "$work/$1" | median; }
took() {
  if grep -q stopped "$work/$1"; then
    echo "stopped at $limit s"
  else
    awk -v t="$(column "$1" 1)" -v c="$(column "$1" 2)" 'BEGIN { printf "%.3f s, %.3f s of processor", t, c }'
  fi
}
for kind in marked bare; do
  # A program stopped at the limit once is not run again.
  for ((i = 0; i < repetitions; i++)); do
    grep -q stopped "$work/ours.$kind" 2>/dev/null ||
      "$driver" paste "$bytes" "$kind" "$limit" "${ours[@]}" >>"$work/ours.$kind"
    grep -q stopped "$work/peer.$kind" 2>/dev/null ||
      "$driver" paste "$bytes" "$kind" "$limit" "${peer[@]}" >>"$work/peer.$kind"
  done
  awk -v what="time: a paste of $bytes bytes, $kind" -v ot="$(column "ours.$kind" 1)" \
    -v pt="$(column "peer.$kind" 1)" -v ours="$(took "ours.$kind")" -v peer="$(took "peer.$kind")" 'BEGIN {
    printf "  %-52s %6.2fx   (%s; readline %s)\n", what, pt / ot, ours, peer
  }'
done
