#!/usr/bin/env bash
# cmdcode-vocab against `LC_ALL=C sort -u` on the same million random words
# of each of three shapes (short letter words; letters, a dash and digits;
# 16 letters), the two runs interleaved: the median time of each, their
# ratio and its range over the pairs of runs, and cmdcode-vocab's peak
# memory per word. Run by `make bench` after the
# other benchmarks; by hand: scripts/bench_vocab.sh PATH-TO-cmdcode-vocab
# Settings from the environment:
#   BENCH_VOCAB_REPETITIONS  runs of each (default 7)
#   BENCH_VOCAB_WORDS        words in the list (default 1000000)
#   BENCH_VOCAB_SHAPES       the shapes (default "letters mixed sixteen")
set -u
vocab=$1
repetitions=${BENCH_VOCAB_REPETITIONS:-7}
count=${BENCH_VOCAB_WORDS:-1000000}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# words SHAPE: a million words of that shape, the same on every run.
#   letters  3 to 16 lower-case letters
#   mixed    letters, a dash and a number, like qxrbtl-123456
#   sixteen  16 lower-case letters
words() {
  awk -v count="$count" -v shape="$1" '
    function letters(n,   p, w) {
      w = ""
      for (p = 0; p < n; p++) w = w sprintf("%c", 97 + int(rand() * 26))
      return w
    }
    BEGIN {
      srand(7)
      for (i = 0; i < count; i++) {
        if (shape == "letters") print letters(3 + int(rand() * 14))
        else if (shape == "mixed") print letters(3 + int(rand() * 6)) "-" int(rand() * 1000000)
        else print letters(16)
      }
    }'
}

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

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
column() { awk -v c="$2" '{ print $c }' "$work/$1" | median; }
range() {
  paste "$work/$1" "$work/$2" | awk '{ r = $4 / $1; if (NR == 1 || r < lo) lo = r; if (NR == 1 || r > hi) hi = r }
    END { printf "%.2fx to %.2fx", lo, hi }'
}

for shape in ${BENCH_VOCAB_SHAPES:-letters mixed sixteen}; do
  words "$shape" >"$work/words.txt"
  rm -f "$work/vocab" "$work/sort"
  for ((i = 0; i < repetitions; i++)); do
    measure vocab "$vocab" "$work/words.txt"
    measure sort env LC_ALL=C sort -u "$work/words.txt"
  done
  bytes=$(wc -c <"$work/words.txt")
  vocab_time=$(column vocab 1) sort_time=$(column sort 1)
  vocab_cpu=$(column vocab 2) sort_cpu=$(column sort 2)
  peak=$(column vocab 3)
  echo
  echo "cmdcode-vocab on $count $shape words ($bytes bytes), medians of $repetitions runs:"
  awk -v vt="$vocab_time" -v st="$sort_time" -v vc="$vocab_cpu" -v sc="$sort_cpu" \
    -v peak="$peak" -v count="$count" -v range="$(range vocab sort)" 'BEGIN {
    printf "  cmdcode-vocab %.3f s (%.3f s of processor), LC_ALL=C sort -u %.3f s (%.3f s)\n", vt, vc, st, sc
    printf "  %-40s %6.2fx   (run by run %s; processor time %.2fx)\n", "vs LC_ALL=C sort -u", st / vt, range, sc / vc
    printf "  %-40s %6.1f bytes a word (peak %d KB)\n", "memory", peak * 1024 / count, peak
  }'
done
