# shellcheck shell=bash
# The console's writes to a file and to a pipe: the bytes written, in order,
# all of them at the return from main and at exit(), in one system call for
# each 64 KiB (counted by strace).
. "$(dirname "$0")/../lib/common.sh"
lines="$1/tests/console_lines"
command -v strace >/dev/null || die "strace is missing (Debian: strace)"

count=200000
awk -v n="$count" 'BEGIN { for (i = 0; i < n; i++) printf "line %d: %d\n", i, -3 * i }' \
  >"$work/want"
bytes=$(wc -c <"$work/want")
most=$(((bytes + 65535) / 65536))

for ending in return exit; do
  strace -f -e trace=write -o "$work/calls" "$lines" "$count" "$ending" >"$work/file"
  cmp -s "$work/file" "$work/want" || fail "$ending, to a file: not the bytes written"
  writes=$(grep -c '^[0-9]* *write(1,' "$work/calls")
  [ "$writes" -le "$most" ] ||
    fail "$ending, to a file: $writes writes for $bytes bytes, more than $most"
  strace -f -e trace=write -o "$work/calls" "$lines" "$count" "$ending" | cat >"$work/piped"
  cmp -s "$work/piped" "$work/want" || fail "$ending, to a pipe: not the bytes written"
  writes=$(grep -c '^[0-9]* *write(1,' "$work/calls")
  [ "$writes" -le "$most" ] ||
    fail "$ending, to a pipe: $writes writes for $bytes bytes, more than $most"
done
finish
