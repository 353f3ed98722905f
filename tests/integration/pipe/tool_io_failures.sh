# shellcheck shell=bash
# The tool when its output cannot be written or its input cannot be read:
# one line on standard error naming the stream, and status 1.
. "$(dirname "$0")/../lib/tool_run.sh" "$1"

# expect NAME STATUS OUTPUT ERROR: the last run's status, what reached
# standard output (when it went to $work/out) and standard error.
# shellcheck disable=SC2059 # OUTPUT is a printf format, escapes and all
expect() {
  local out err
  out=$(cat "$work/out" 2>/dev/null; echo "|")
  out=${out%|}
  err=$(cat "$work/err")
  [ "$status" = "$2" ] || fail "$1: status $status, want $2"
  [ "$3" = "-" ] || [ "$out" = "$(printf "$3")" ] || fail "$1: output $(printf '%q' "$out")"
  [ "$err" = "$4" ] || fail "$1: error $(printf '%q' "$err")"
  rm -f "$work/out"
}

written="cmdcode: standard output could not be written"
read="cmdcode: standard input could not be read"

printf 'help\nquit\n' | timeout 10 "$tool" >/dev/full 2>"$work/err"
status=$?
expect "output on a full device" 1 - "$written"

for option in --help --version; do
  timeout 10 "$tool" "$option" >/dev/full 2>"$work/err"
  status=$?
  expect "$option on a full device" 1 - "$written"
done

printf 'help\nquit\n' | timeout 10 "$tool" >&- 2>"$work/err"
status=$?
expect "output closed" 1 - "$written"

# A pipe nobody reads any more: the reading end is gone before the tool
# starts. The tool reports the failed write instead of dying of SIGPIPE.
mkfifo "$work/fifo"
# shellcheck disable=SC2094 # read-write only so that opening the writer does not block
exec {both}<>"$work/fifo" {writer}>"$work/fifo" {both}<&-
printf 'help\nquit\n' | timeout 10 "$tool" 1>&"$writer" 2>"$work/err"
status=$?
exec {writer}>&-
expect "output to a pipe nobody reads" 1 - "$written"

# The prompt is out before the input fails.
timeout 10 "$tool" <"$work" >"$work/out" 2>"$work/err"
status=$?
expect "a directory as input" 1 ">" "$read"

timeout 10 "$tool" <&- >"$work/out" 2>"$work/err"
status=$?
expect "input closed" 1 ">" "$read"

finish
