# A million pseudo-random words: every duplicate, collision and code 0 among
# them is reported, each against the right earlier word, as an independent
# count over the listed codes finds them. (Its time and memory are measured
# by hand, not here.)
. "$(dirname "$0")/../lib/common.sh"
build="$1"
vocab="$build/app/cmdcode-vocab"
cd "$work" || die "no scratch folder"
count=1000000

"$build/tests/vocab_words" "$count" 7 >words.txt || die "no words"
timeout 120 "$vocab" words.txt >codes.txt 2>reports.txt
status=$?

# The reports that the listed codes call for, in the program's own words.
awk -v file=words.txt '
  {
    code = $1; word = $2
    if (code == 0) { print file ":" NR ": error: \"" word "\" has code 0, the code of the empty word [zero]"; errors++ }
    if (word in lineOf) {
      print file ":" NR ": error: \"" word "\" is already in the vocabulary at " file ":" lineOf[word] " [duplicate]"
      errors++
      next
    }
    lineOf[word] = NR
    if (code in firstOf) {
      if (code != 0) {
        print file ":" NR ": error: \"" word "\" has code " code ", like \"" firstOf[code] "\" at " file ":" lineOf[firstOf[code]] " [collision]"
        errors++
      }
    } else {
      firstOf[code] = word
    }
  }
  END { if (errors) print "cmdcode-vocab: " errors " errors, 0 warnings in " NR " words" }
' codes.txt >expected.txt

[ "$(wc -l <codes.txt)" -eq "$count" ] || fail "$(wc -l <codes.txt) codes listed"
cut -d' ' -f2 codes.txt | cmp -s - words.txt || fail "the words are not listed in order"
grep -q '\[collision\]' expected.txt && grep -q '\[duplicate\]' expected.txt ||
  fail "the words make no collision and no duplicate to find"
cmp -s expected.txt reports.txt || {
  fail "reports differ from the expected ones:"
  diff expected.txt reports.txt | head -20
}
[ "$status" = 1 ] || fail "status $status"
# The same words in too little memory: said so, status 1, no crash. (They
# need about 30 MB; the text alone is 10.5.)
(ulimit -v 20000 && timeout 120 "$vocab" -q words.txt) >/dev/null 2>small.txt
status=$?
[ "$status" = 1 ] && [ "$(tail -n 1 small.txt)" = "cmdcode-vocab: error: out of memory" ] ||
  fail "in too little memory: status $status, $(tail -n 1 small.txt)"

echo "$(grep -c . reports.txt) reports"
finish
