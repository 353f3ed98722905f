# shellcheck shell=bash
# cmdcode-vocab's reports: what it says about a vocabulary on standard error,
# the codes on standard output and its exit status.
. "$(dirname "$0")/../lib/common.sh"
vocab="$1/app/cmdcode-vocab"
cd "$work" || die "no scratch folder"

# run INPUT ARGS...: runs the program with INPUT (a printf format) on its
# standard input, leaving `out`, `err` and `status`.
# shellcheck disable=SC2059 # INPUT is a printf format
run() {
  local input="$1"
  shift
  printf "$input" | timeout 20 "$vocab" "$@" >out.txt 2>err.txt
  status=$?
  # NUL bytes in a listed word are dropped here, quietly.
  { out=$(cat out.txt; echo '|'); } 2>/dev/null
  out=${out%|}
  err=$(cat err.txt; echo '|')
  err=${err%|}
}

# expect NAME STATUS [ARGS...] <<'END' ... END: the reports expected for the
# input in `input`, compared whole, and the exit status.
expect() {
  local name="$1" wanted_status="$2" wanted
  shift 2
  wanted=$(cat; echo '|')
  wanted=${wanted%|}
  run "$input" "$@"
  [ "$status" = "$wanted_status" ] || fail "$name: status $status, not $wanted_status"
  [ "$err" = "$wanted" ] || fail "$name: reports differ:$(diff <(printf %s "$wanted") err.txt)"
}

# --- Clean vocabularies: no report, status 0.
input='help\nquit\nexit\n'                      expect "clean" 0 </dev/null
input=''                                          expect "empty input" 0 </dev/null
input='# commands\n\n   \n\t\n  # indented\n'    expect "comments and blank lines only" 0 </dev/null
input='help\nquit'                                expect "last line without its line end" 0 </dev/null
input='help\r\nquit\r\n'                          expect "CR LF line ends" 0 </dev/null
input='help\nquit\n'                              expect "clean under --strict" 0 --strict </dev/null

# --- Warnings alone leave the status 0; each names the line it is on.
input='# commands\n\nQuit\n' expect "upper case folded" 0 <<'END'
<stdin>:3: warning: "Quit" is read as "quit": upper-case letters are folded to lower case [case]
cmdcode-vocab: 0 errors, 1 warning in 1 word
END
input='get=5\nset,x\nrun.now\ngo on\nload:file\n' expect "each delimiter" 0 <<'END'
<stdin>:1: warning: "get=5" is read as "get": '=' at column 4 ends the word [delimiter]
<stdin>:2: warning: "set,x" is read as "set": ',' at column 4 ends the word [delimiter]
<stdin>:3: warning: "run.now" is read as "run": '.' at column 4 ends the word [delimiter]
<stdin>:4: warning: "go on" is read as "go": a blank at column 3 ends the word [delimiter]
<stdin>:5: warning: "load:file" is read as "load": ':' at column 5 ends the word [delimiter]
cmdcode-vocab: 0 errors, 5 warnings in 5 words
END
input='quit \n' expect "trailing blank" 0 <<'END'
<stdin>:1: warning: "quit " is read as "quit": a blank at column 5 ends the word [delimiter]
cmdcode-vocab: 0 errors, 1 warning in 1 word
END
input='ab\000cd\n' expect "NUL inside a word" 0 <<'END'
<stdin>:1: warning: "ab\x00cd" is read as "ab": NUL at column 3 ends the word [delimiter]
cmdcode-vocab: 0 errors, 1 warning in 1 word
END
input='abcdefghijklmnopq\nABCDEFGHIJKLMNOxyz\n' expect "past sixteen characters" 0 <<'END'
<stdin>:1: warning: "abcdefghijklmnopq" is read as "abcdefghijklmnop": characters past the 16th do not count [length]
<stdin>:2: warning: "ABCDEFGHIJKLMNOxyz" is read as "abcdefghijklmnox": characters past the 16th do not count [length]
<stdin>:2: warning: "ABCDEFGHIJKLMNOxyz" is read as "abcdefghijklmnox": upper-case letters are folded to lower case [case]
cmdcode-vocab: 0 errors, 3 warnings in 2 words
END
input='abcdefghijklmnop\nabcdefghijklmnopq\n' expect "collision past sixteen characters" 1 <<'END'
<stdin>:2: warning: "abcdefghijklmnopq" is read as "abcdefghijklmnop": characters past the 16th do not count [length]
<stdin>:2: error: "abcdefghijklmnopq" has code 268435456, like "abcdefghijklmnop" at <stdin>:1 [collision]
cmdcode-vocab: 1 error, 1 warning in 2 words
END
input='caf\351\nna\357ve\303\251\n' expect "bytes from 0x80 up" 0 <<'END'
<stdin>:1: warning: "caf\xE9" has bytes from 0x80 up, which count as negative numbers: its code is -379166365 [high-byte]
<stdin>:2: warning: "na\xEFve\xC3\xA9" has bytes from 0x80 up, which count as negative numbers: its code is -1984323061 [high-byte]
cmdcode-vocab: 0 errors, 2 warnings in 2 words
END
input='quit\tnow\n"say"\\\n' expect "control character; quotes and backslashes escaped" 0 <<'END'
<stdin>:1: warning: "quit\tnow" holds a control character [control]
cmdcode-vocab: 0 errors, 1 warning in 2 words
END
input='Quit\nload:x\n' expect "warnings fail under --strict" 1 --strict <<'END'
<stdin>:1: error: "Quit" is read as "quit": upper-case letters are folded to lower case [case]
<stdin>:2: error: "load:x" is read as "load": ':' at column 5 ends the word [delimiter]
cmdcode-vocab: 2 errors, 0 warnings in 2 words
END

# --- Errors: status 1, every word still listed.
input='quit\nQuit\nQUIT now\n' expect "collision by case and by a delimiter" 1 <<'END'
<stdin>:2: warning: "Quit" is read as "quit": upper-case letters are folded to lower case [case]
<stdin>:2: error: "Quit" has code 1953068401, like "quit" at <stdin>:1 [collision]
<stdin>:3: warning: "QUIT now" is read as "quit": a blank at column 5 ends the word [delimiter]
<stdin>:3: warning: "QUIT now" is read as "quit": upper-case letters are folded to lower case [case]
<stdin>:3: error: "QUIT now" has code 1953068401, like "quit" at <stdin>:1 [collision]
cmdcode-vocab: 2 errors, 3 warnings in 3 words
END
input='load\nload:file\nquit\nquit \n' expect "collision through a delimiter" 1 <<'END'
<stdin>:2: warning: "load:file" is read as "load": ':' at column 5 ends the word [delimiter]
<stdin>:2: error: "load:file" has code 1684107116, like "load" at <stdin>:1 [collision]
<stdin>:4: warning: "quit " is read as "quit": a blank at column 5 ends the word [delimiter]
<stdin>:4: error: "quit " has code 1953068401, like "quit" at <stdin>:3 [collision]
cmdcode-vocab: 2 errors, 2 warnings in 4 words
END
input='ab\nabcdabcdab\n' expect "collision of plain words through the packing" 1 <<'END'
<stdin>:2: error: "abcdabcdab" has code 25185, like "ab" at <stdin>:1 [collision]
cmdcode-vocab: 1 error, 0 warnings in 2 words
END
input='abcdabcd\nwxyzwxyz\n' expect "code 0 by cancelling groups" 1 <<'END'
<stdin>:1: error: "abcdabcd" has code 0, the code of the empty word [zero]
<stdin>:2: error: "wxyzwxyz" has code 0, the code of the empty word [zero]
cmdcode-vocab: 2 errors, 0 warnings in 2 words
END
input=' quit\n=5\n' expect "code 0 by a leading delimiter" 1 <<'END'
<stdin>:1: warning: " quit" is read as "": a blank at column 1 ends the word [delimiter]
<stdin>:1: error: " quit" has code 0, the code of the empty word [zero]
<stdin>:2: warning: "=5" is read as "": '=' at column 1 ends the word [delimiter]
<stdin>:2: error: "=5" has code 0, the code of the empty word [zero]
cmdcode-vocab: 2 errors, 2 warnings in 2 words
END
input='help\nquit\n\nhelp\nhelp\n' expect "the same word again" 1 <<'END'
<stdin>:4: error: "help" is already in the vocabulary at <stdin>:1 [duplicate]
<stdin>:5: error: "help" is already in the vocabulary at <stdin>:1 [duplicate]
cmdcode-vocab: 2 errors, 0 warnings in 4 words
END
input='help\r\nhelp\n' expect "the same word with another line end" 1 <<'END'
<stdin>:2: error: "help" is already in the vocabulary at <stdin>:1 [duplicate]
cmdcode-vocab: 1 error, 0 warnings in 2 words
END
input='quit\nQuit\nQuit\n' expect "a colliding word again is a duplicate" 1 <<'END'
<stdin>:2: warning: "Quit" is read as "quit": upper-case letters are folded to lower case [case]
<stdin>:2: error: "Quit" has code 1953068401, like "quit" at <stdin>:1 [collision]
<stdin>:3: warning: "Quit" is read as "quit": upper-case letters are folded to lower case [case]
<stdin>:3: error: "Quit" is already in the vocabulary at <stdin>:2 [duplicate]
cmdcode-vocab: 2 errors, 2 warnings in 3 words
END
input='new?\nnew!\nquit\n' expect "made names clash in a header" 1 --header <<'END'
<stdin>:2: error: "new!" makes the name new_, like "new?" at <stdin>:1 [identifier]
cmdcode-vocab: 1 error, 0 warnings in 3 words
END
[ -z "$out" ] || fail "a header is written despite an error"
input='new?\nnew!\n' expect "made names matter only for a header" 0 </dev/null

# --- A long word is quoted by its head alone; its file and line name it.
long=Quit$(printf 'x%.0s' {1..4000})
input="$long\\n$long\\n"
expect "a word of 4,004 bytes" 1 <<END
<stdin>:1: warning: "${long:0:80}"... is read as "quitxxxxxxxxxxxx": characters past the 16th do not count [length]
<stdin>:1: warning: "${long:0:80}"... is read as "quitxxxxxxxxxxxx": upper-case letters are folded to lower case [case]
<stdin>:2: warning: "${long:0:80}"... is read as "quitxxxxxxxxxxxx": characters past the 16th do not count [length]
<stdin>:2: warning: "${long:0:80}"... is read as "quitxxxxxxxxxxxx": upper-case letters are folded to lower case [case]
<stdin>:2: error: "${long:0:80}"... is already in the vocabulary at <stdin>:1 [duplicate]
cmdcode-vocab: 1 error, 4 warnings in 2 words
END
controls=$(printf '\\033%.0s' {1..200})
shown=$(printf '\\x1B%.0s' {1..80})
input="$controls\\n" expect "a long word of control bytes" 1 <<END
<stdin>:1: warning: "$shown"... is read as "$(printf '\\x1B%.0s' {1..16})": characters past the 16th do not count [length]
<stdin>:1: warning: "$shown"... holds a control character [control]
<stdin>:1: error: "$shown"... has code 0, the code of the empty word [zero]
cmdcode-vocab: 1 error, 2 warnings in 1 word
END

# --- The list of codes: "CODE WORD", in input order, also when errors are found.
run 'help\n# x\nQuit\nquit\ncaf\351\n'
printf -v wanted '1886152040 help\n1953068401 Quit\n1953068401 quit\n-379166365 caf\351\n'
[ "$out" = "$wanted" ] || fail "list of codes: $(printf %q "$out")"
[ "$status" = 1 ] || fail "list of codes: status $status"
run 'help\n' --quiet
{ [ -z "$out" ] && [ -z "$err" ] && [ "$status" = 0 ]; } || fail "--quiet: $(printf %q "$out") $status"

# --- Files: each report names its file and line; a word of an earlier file
# is found from a later one and from standard input between them.
printf 'help\nquit\n' >first.txt
printf '# more commands\r\nexit\r\nQuit\r\n' >second.txt
mkdir folder
input='load\nhelp\n' expect "files and standard input" 1 first.txt - second.txt <<'END'
<stdin>:2: error: "help" is already in the vocabulary at first.txt:1 [duplicate]
second.txt:3: warning: "Quit" is read as "quit": upper-case letters are folded to lower case [case]
second.txt:3: error: "Quit" has code 1953068401, like "quit" at first.txt:2 [collision]
cmdcode-vocab: 2 errors, 1 warning in 6 words
END
printf -v wanted '1886152040 help\n1953068401 quit\n1684107116 load\n1886152040 help\n1953069157 exit\n1953068401 Quit\n'
[ "$out" = "$wanted" ] || fail "files and standard input: codes $(printf %q "$out")"
input='' expect "unreadable files are named, the others checked" 1 missing.txt first.txt folder <<'END'
missing.txt: error: cannot read: No such file or directory
folder: error: cannot read: Is a directory
cmdcode-vocab: 2 errors, 0 warnings in 2 words
END
printf -v wanted '1886152040 help\n1953068401 quit\n'
[ "$out" = "$wanted" ] || fail "unreadable files: the readable one is listed: $(printf %q "$out")"

# Standard input already read in part: the program reads on from there.
(read -r _; timeout 20 "$vocab") <first.txt >out.txt 2>&1
[ "$(cat out.txt)" = "1953068401 quit" ] || fail "standard input read in part: $(cat out.txt)"

# A list that cannot be written is an error, not a success.
printf 'help\n' | timeout 20 "$vocab" >/dev/full 2>err.txt
status=$?
{ [ "$status" = 1 ] && grep -q 'cannot write the output' err.txt; } || fail "full disk: status $status"

# --- Lines too long to hold a word: each reported at its line and skipped,
# the rest read, whether the text comes from a file, read whole, or from a
# pipe, read piece by piece. 4096 bytes are the most a line holds, a CR
# before its LF apart.
{
  printf 'help\n%s\nquit\n' "$(head -c 4097 /dev/zero | tr '\0' a)"
  printf '%s\r\n' "$(head -c 4096 /dev/zero | tr '\0' b)"
  printf '%s\r\n' "$(head -c 4097 /dev/zero | tr '\0' ' ')"
  printf 'exit\n'
  head -c 70000 /dev/zero | tr '\0' c
} >long.txt
for route in file pipe; do
  if [ "$route" = file ]; then
    timeout 20 "$vocab" long.txt >out.txt 2>err.txt
    status=$?
    name=long.txt
  else
    timeout 20 "$vocab" <long.txt >out.txt 2>err.txt
    status=$?
    name='<stdin>'
  fi
  printf -v wanted '%s:%s: error: the line is longer than 4096 bytes: its word is skipped [line-length]\n' \
    "$name" 2 "$name" 5 "$name" 7
  [ "$(grep 'line-length' err.txt; echo '|')" = "$wanted|" ] ||
    fail "long lines, $route: $(grep -c 'line-length' err.txt) reported: $(cut -c1-80 err.txt)"
  [ "$(cut -d' ' -f2 out.txt | cut -c1-4 | tr '\n' ' ')" = "help quit bbbb exit " ] ||
    fail "long lines, $route: words listed $(cut -c1-30 out.txt | tr '\n' ' ')"
  [ "$status" = 1 ] || fail "long lines, $route: status $status"
done
# An endless line takes no more room as it grows: 300 MB of it in 40 MB.
(ulimit -v 40000 && head -c 300000000 /dev/zero | timeout 60 "$vocab" -q) 2>err.txt
status=$?
{ [ "$status" = 1 ] && grep -q '^<stdin>:1: error: the line is longer' err.txt; } ||
  fail "an endless line: status $status, $(head -c 200 err.txt)"

# --- The command line.
run '' --version
{ [[ $out =~ ^cmdcode-vocab\ [0-9]+\.[0-9]+\.[0-9]+$'\n'$ ]] && [ "$status" = 0 ]; } ||
  fail "--version: $(printf %q "$out")"
for help in -h --help; do
  run '' "$help"
  { [[ $out == Usage:\ cmdcode-vocab* ]] && [ "$status" = 0 ]; } || fail "$help: status $status"
done
# usage NAME ARGS...: a wrong command line: one line naming the fault, status 2.
usage() {
  local name="$1" lines
  shift
  run 'help\n' "$@"
  lines=$(wc -l <err.txt)
  { [ "$status" = 2 ] && [ "$lines" = 1 ] && [ -z "$out" ] && grep -q -- "--help" err.txt; } ||
    fail "$name: status $status, $(printf %q "$err")"
}
usage "unknown option" --bogus
usage "unknown short option" -x
usage "enum without its name" --header --enum
usage "enum name not an identifier" --enum 'my enum'
usage "enum name a keyword" --enum=class
usage "enum name reserved" --enum _Command
usage "namespace not an identifier" --namespace 'app::'
usage "namespace hiding std" --namespace app::std
usage "value for a switch" --strict=yes
run 'x\n' --bogus
grep -q -- "'--bogus'" err.txt || fail "the unknown option is named"
# File names and option values reach the terminal escaped, never raw.
hostile=$(printf 'x\033]0;t\a\033[2J')
printf 'quit\nQuit\n' >"$hostile"
input='' expect "file names escaped" 1 "$hostile" "$hostile.missing" <<'END'
x\x1B]0;t\x07\x1B[2J:2: warning: "Quit" is read as "quit": upper-case letters are folded to lower case [case]
x\x1B]0;t\x07\x1B[2J:2: error: "Quit" has code 1953068401, like "quit" at x\x1B]0;t\x07\x1B[2J:1 [collision]
x\x1B]0;t\x07\x1B[2J.missing: error: cannot read: No such file or directory
cmdcode-vocab: 2 errors, 1 warning in 2 words
END
for arguments in "--enum=$hostile" "--namespace=$hostile" "--$hostile" "--$hostile=1"; do
  run 'help\n' "$arguments"
  { [ "$status" = 2 ] && grep -qF 'x\x1B]0;t\x07\x1B[2J' err.txt && ! grep -q $'\033' err.txt; } ||
    fail "option value not escaped: $(printf %q "$arguments"): $(printf %q "$err")"
done
run '' -- --header
{ [ "$status" = 1 ] && grep -q '^--header: error: cannot read' err.txt; } || fail "-- ends the options"

finish
