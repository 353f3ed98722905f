#!/usr/bin/env bash
# The tool over a million piped words publishing on the file store: words a
# second (the median of the runs), and the system calls a word, those of the
# clipboard's lock and file store apart from the output's. Run by
# `make bench` after the other benchmarks; by hand:
#   scripts/bench_tool.sh PATH-TO-cmdcode
# Settings from the environment:
#   BENCH_TOOL_REPETITIONS  runs (default 5)
#   BENCH_TOOL_WORDS        words a run (default 1000000)
set -u
tool=$1
repetitions=${BENCH_TOOL_REPETITIONS:-5}
count=${BENCH_TOOL_WORDS:-1000000}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export CMDCODE_CLIPBOARD=file XDG_RUNTIME_DIR="$work"
# Not a remote or tmux session: the tool would look for its terminal.
unset CMDCODE_OSC52 TMUX SSH_TTY SSH_CONNECTION

awk -v count="$count" 'BEGIN { for (i = 0; i < count; i++) print "word" i }' >"$work/words.txt"

# Words a second by the clock, and by the tool's processor time (user and
# system), which a loaded machine moves less.
for ((i = 0; i < repetitions; i++)); do
  /usr/bin/time -f '%e %U %S' -o "$work/last" "$tool" <"$work/words.txt" | tail -c 1 >/dev/null
  tail -n 1 "$work/last" | awk -v n="$count" '{ printf "%.0f %.0f\n", n / $1, n / ($2 + $3) }' \
    >>"$work/rates"
done
# summary COLUMN: "median (lowest to highest)" of that column of the rates.
summary() {
  cut -d' ' -f"$1" "$work/rates" | sort -n |
    awk '{ v[NR] = $1 } END { printf "%s (%s to %s)", v[int((NR + 1) / 2)], v[1], v[NR] }'
}

# System calls of 1,000 more words, a word's share (strace -c over 1,000
# and over 2,000 words, so that the start falls out).
calls() {
  head -n "$1" "$work/words.txt" >"$work/some.txt"
  strace -c -o "$work/calls-$1" "$tool" <"$work/some.txt" >/dev/null 2>&1
}
share() {
  awk -v name="$1" '
    FNR == 1 { file++ }
    $NF == name || (name == "store" && $NF ~ /^(flock|newfstatat|fstat|pwritev|pwrite64|openat|close|ftruncate)$/) {
      n[file] += $4
    }
    END { printf "%.2f", (n[2] - n[1]) / 1000 }' "$work/calls-1000" "$work/calls-2000"
}
echo
echo "The tool over $count piped words on the file store, $repetitions runs:"
if command -v strace >/dev/null; then
  calls 1000
  calls 2000
  printf '  %-40s %s (%s of the lock and store, %s writes of output)\n' \
    "system calls a word" "$(share total)" "$(share store)" "$(share write)"
fi
printf '  %-40s %s\n' "words a second, median" "$(summary 1)"
printf '  %-40s %s\n' "words a processor second, median" "$(summary 2)"
