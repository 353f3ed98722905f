# shellcheck shell=bash
# The tool's command line: help and version on standard output, any other
# argument refused with one line on standard error and status 2.
. "$(dirname "$0")/../lib/tool_run.sh" "$1"

# run INPUT ARGUMENT...: runs the tool; sets out, err and status.
# shellcheck disable=SC2059 # INPUT is a printf format, escapes and all
run() {
  local input=$1
  shift
  printf "$input" | timeout 10 "$tool" "$@" >"$work/out" 2>"$work/err"
  status=$?
  out=$(cat "$work/out"; echo "|")
  out=${out%|}
  err=$(cat "$work/err")
}

# usage_error NAME QUOTED-ARGUMENT ARGUMENT...: status 2, nothing on standard
# output, and one line on standard error naming the argument.
usage_error() {
  local name=$1 shown=$2
  shift 2
  run "quit\n" "$@"
  [ "$status" = 2 ] || fail "$name: status $status"
  [ -z "$out" ] || fail "$name: wrote $(printf '%q' "$out")"
  { [ "$(printf '%s\n' "$err" | wc -l)" = 1 ] && [[ $err == "cmdcode: "*"$shown"*"cmdcode --help"* ]]; } ||
    fail "$name: error $(printf '%q' "$err")"
}

usage_error "unknown short option"   "'-x'"         -x
usage_error "unknown long option"    "'--bogus'"    --bogus
usage_error "help with a value"      "'--help=1'"   --help=1
usage_error "bundled options"        "'-hx'"        -hx
usage_error "an argument"            "'foo'"        foo
usage_error "an empty argument"      "''"           ""
usage_error "a lone dash"            "'-'"          -
usage_error "option after --"        "'--help'"     -- --help
usage_error "bad before help"        "'-x'"         -x --help
usage_error "control characters"     "'\\x1B[31m'"  $'\e[31m'
# A huge argument is shown by its head, not copied whole into the message.
long=$(printf 'x%.0s' {1..100000})
usage_error "a huge argument"        "'${long:0:80}'... (try" "$long"
[ "${#err}" -lt 200 ] || fail "a huge argument: a message of ${#err} bytes"

# The help: on standard output, nothing on standard error, status 0; -h
# gives the same text, and so does --help ahead of a bad argument.
run "" --help
help=$out
{ [ "$status" = 0 ] && [ -z "$err" ] && [[ $help == "Usage: cmdcode "* ]]; } ||
  fail "--help: status $status, error $(printf '%q' "$err"), output $(printf '%q' "$help")"
for option in --version -h; do
  [[ $help == *"$option"* ]] || fail "the help does not mention $option"
done
for arguments in "-h" "--help -x"; do
  # shellcheck disable=SC2086 # the arguments are words
  run "" $arguments
  { [ "$status" = 0 ] && [ "$out" = "$help" ]; } || fail "$arguments: status $status, not the help"
done

run "" --version
{ [ "$status" = 0 ] && [ -z "$err" ] && [ "$out" = "cmdcode $version"$'\n' ]; } ||
  fail "--version: status $status, output $(printf '%q' "$out"), error $(printf '%q' "$err")"

# "--" alone ends the options: the dialogue as without arguments.
run 'help\nquit\n' --
{ [ "$status" = 0 ] && [ "$out" = $'>1886152040\n>1953068401\n' ] && [ -z "$err" ]; } ||
  fail "--: status $status, output $(printf '%q' "$out")"

finish
