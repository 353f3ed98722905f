# shellcheck shell=bash
# The system calls the tool makes a word, reading a pipe and publishing on
# the file store: one write for the echo, the line end and the next prompt,
# no question per line whether the input is a terminal, and for the store
# the lock taken and let go, a look at the text file it keeps open and one
# write: five calls in all at most, none of them an open, a close or a cut
# of the file. Counted by strace over 1,000 and over 2,000 words, so that
# what the start costs falls out of the difference.
. "$(dirname "$0")/../lib/common.sh"
tool="$1/app/cmdcode"
export CMDCODE_CLIPBOARD=file XDG_RUNTIME_DIR="$work"
# Not a remote or tmux session, whatever runs the tests: the tool would look
# for its terminal at each word then, for OSC 52.
unset CMDCODE_OSC52 TMUX SSH_TTY SSH_CONNECTION
command -v strace >/dev/null || die "strace is missing (Debian: strace)"

# count_calls WORDS: runs the tool over WORDS distinct words and leaves
# strace's table of calls in $work/calls-WORDS.txt.
count_calls() {
  local i
  for ((i = 0; i < $1; i++)); do echo "word$i"; done >"$work/words.txt"
  timeout 60 strace -f -c -o "$work/calls-$1.txt" "$tool" <"$work/words.txt" >"$work/out.txt" ||
    die "strace of the tool over $1 words failed: $(cat "$work/calls-$1.txt")"
  # An answer a word, and the prompt after the last.
  [ "$(grep -c '^>' "$work/out.txt")" -eq $(($1 + 1)) ] || die "the tool did not answer $1 words"
}

# calls_of WORDS NAME: the calls of that name in the table ("total": all).
calls_of() {
  awk -v name="$2" '$NF == name { print $4; found = 1 } END { if (!found) print 0 }' \
    "$work/calls-$1.txt"
}

count_calls 1000
count_calls 2000
# per_word NAME: the calls of 1,000 more words, a word's share, to two places.
per_word() {
  awk -v a="$(calls_of 1000 "$1")" -v b="$(calls_of 2000 "$1")" 'BEGIN { printf "%.2f", (b - a) / 1000 }'
}

total=$(per_word total)
writes=$(per_word write)
questions=$(per_word ioctl)
awk -v n="$total" 'BEGIN { exit !(n <= 5) }' ||
  fail "$total system calls a word, more than 5: $(cat "$work/calls-2000.txt")"
[ "$writes" = "1.00" ] || fail "$writes writes a word, not one"
[ "$questions" = "0.00" ] || fail "$questions terminal questions (ioctl) a word, not none"
for call in openat close ftruncate; do
  [ "$(per_word "$call")" = "0.00" ] || fail "$(per_word "$call") calls of $call a word, not none"
done
finish
