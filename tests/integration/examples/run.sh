# shellcheck shell=bash
# The programs of examples/, run as their comments show, each with its whole
# output and exit status checked.
. "$(dirname "$0")/../lib/common.sh"
examples="$1/examples"

# check NAME STATUS EXPECTED COMMAND...: runs the command with the caller's
# standard input and compares its exit status and all it wrote (standard
# output and error) with EXPECTED.
check() {
  local name=$1 want_status=$2 want=$3 out status
  shift 3
  out=$(timeout 30 "$@" 2>&1; echo "|status=$?")
  status=${out##*|status=}
  out=${out%|status=*}
  { [ "$out" = "$want" ] && [ "$status" = "$want_status" ]; } ||
    fail "$name: status $status, output $(printf %q "$out"); wanted $want_status, $(printf %q "$want")"
}

# --- clipboard_round_trip, with the file store in a folder of this run.
store=(env CMDCODE_CLIPBOARD=file XDG_RUNTIME_DIR="$work" "$examples/clipboard_round_trip")
# round_trip TEXT: what a round trip of TEXT shows.
round_trip() {
  printf 'clipboard: the file store (CMDCODE_CLIPBOARD=file)\nset:  %s\ngot:  %s\nafter clearing: no text\n' "$1" "$1"
}
check "round trip" 0 "$(round_trip "Hello from cmdcode")"$'\n' "${store[@]}"
text=$'Gr\xc3\xbc\xc3\x9fe,\ttab and 100% of it'
check "round trip of UTF-8" 0 "$(round_trip "$text")"$'\n' "${store[@]}" "$text"
# A clipboard that cannot be had: the failure and why, status 1.
mkdir -m 700 "$work/refused" && mkdir -m 777 "$work/refused/cmdcode"
out=$(env CMDCODE_CLIPBOARD=file XDG_RUNTIME_DIR="$work/refused" "$examples/clipboard_round_trip" 2>&1)
{ [ $? = 1 ] && grep -qF "setting the text failed: the clipboard folder $work/refused/cmdcode is refused" <<<"$out"; } ||
  fail "refused clipboard: $(printf %q "$out")"

# --- read_numbers, fed by a pipe: the prompts stand on one line, as nothing
# echoes the input.
numbers="$examples/read_numbers"
printf '3\n2.5\n4\n-1.25\n' | check "three numbers" 0 \
  $'How many numbers? Number 1: Number 2: Number 3: The sum is 5.25, the mean 1.75\n' "$numbers"
printf '2\n12 apples\n  -0.5e1\n' | check "numbers at the start of lines" 0 \
  $'How many numbers? Number 1: Number 2: The sum is 7., the mean 3.5\n' "$numbers"
printf '2\nfour\n\n4\n1,5\n' | check "lines without a number asked again" 0 \
  $'How many numbers? Number 1: That is not a number; again.\nNumber 1: That is not a number; again.\nNumber 1: Number 2: The sum is 5., the mean 2.5\n' \
  "$numbers"
printf 'some\n' | check "no count" 1 $'How many numbers? \nNothing to sum.\n' "$numbers"
printf '3\n2.5\n' | check "input ended early" 1 \
  $'How many numbers? Number 1: Number 2: \nThe input ended before number 2.\n' "$numbers"
check "no input" 1 $'How many numbers? \nNothing to sum.\n' "$numbers" </dev/null

# --- shopping_list, which switches over the header made at build time.
list="$examples/shopping_list"
[ -x "$list" ] || die "shopping_list was not built"
printf '%s\n' help 'add milk' 'ADD bread' list 'drop milk' 'drop eggs' list 'fly away' '' \
  clear list quit 'add tea' | check "shopping list" 0 "> add ITEM, drop ITEM, list, clear, quit
> added milk
> added bread
> milk
bread
> dropped milk
> not on the list: eggs
> bread
> what is fly? (help lists the commands)
> > the list is empty
> > " "$list"
printf 'add tea\nlist\n' | check "the end of the input ends it" 0 $'> added tea\n> tea\n> ' "$list"

# --- md5_file against md5sum: an empty file, a short text, a file of several
# of the blocks it reads, under a name with a blank; a file that is missing
# is named and the others still done.
: >"$work/empty"
printf 'abc' >"$work/abc"
head -c 200000 /dev/urandom >"$work/several blocks"
files=("$work/empty" "$work/abc" "$work/several blocks")
check "md5 like md5sum" 0 "$(md5sum "${files[@]}")"$'\n' "$examples/md5_file" "${files[@]}"
check "a missing file" 1 "md5_file: $work/missing: No such file or directory"$'\n'"$(md5sum "$work/abc")"$'\n' \
  "$examples/md5_file" "$work/missing" "$work/abc"

finish
