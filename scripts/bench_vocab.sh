#!/usr/bin/env bash
# cmdcode-vocab against `LC_ALL=C sort -u` on the same million random words
# (10.5 MB), the two runs interleaved: the median time of each, their ratio,
# and cmdcode-vocab's peak memory per word. Run by `make bench` after the
# other benchmarks; by hand: scripts/bench_vocab.sh PATH-TO-cmdcode-vocab
# Settings from the environment:
#   BENCH_VOCAB_REPETITIONS  runs of each (default 7)
#   BENCH_VOCAB_WORDS        words in the list (default 1000000)
set -u
vocab=$1
repetitions=${BENCH_VOCAB_REPETITIONS:-7}
count=${BENCH_VOCAB_WORDS:-1000000}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Words of 3 to 16 lower-case letters, the same on every run.
awk -v count="$count" 'BEGIN {
  srand(7)
  for (i = 0; i < count; i++) {
    length_ = 3 + int(rand() * 14); word = ""
    for (p = 0; p < length_; p++) word = word sprintf("%c", 97 + int(rand() * 26))
    print word
  }
}' >"$work/words.txt"

# measure NAME COMMAND...: one run; appends "seconds cpu-seconds peak-KB" to
# $work/NAME. Each program's output goes where a user's would be discarded.
measure() {
  local name=$1
  shift
  /usr/bin/time -f '%e %U %S %M' -o "$work/last" "$@" >/dev/null 2>&1
  # The last line: a failing status is said on a line before it, and
  # cmdcode-vocab ends with status 1 when it finds collisions.
  tail -n 1 "$work/last" | awk '{ print $1, $2 + $3, $4 }' >>"$work/$name"
}

for ((i = 0; i < repetitions; i++)); do
  measure vocab "$vocab" "$work/words.txt"
  measure sort env LC_ALL=C sort -u "$work/words.txt"
done

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
column() { awk -v c="$2" '{ print $c }' "$work/$1" | median; }

bytes=$(wc -c <"$work/words.txt")
vocab_time=$(column vocab 1) sort_time=$(column sort 1)
vocab_cpu=$(column vocab 2) sort_cpu=$(column sort 2)
peak=$(column vocab 3)
echo
echo "cmdcode-vocab on $count random words ($bytes bytes), medians of $repetitions runs:"
awk -v vt="$vocab_time" -v st="$sort_time" -v vc="$vocab_cpu" -v sc="$sort_cpu" \
  -v peak="$peak" -v count="$count" 'BEGIN {
  printf "  cmdcode-vocab %.3f s (%.3f s of processor), LC_ALL=C sort -u %.3f s (%.3f s)\n", vt, vc, st, sc
  printf "  %-40s %6.2fx   (processor time %.2fx)\n", "vs LC_ALL=C sort -u", st / vt, sc / vc
  printf "  %-40s %6.1f bytes a word (peak %d KB)\n", "memory", peak * 1024 / count, peak
}'
