# shellcheck shell=bash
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

# expected_reports FILE CODES: the reports that the listed codes of FILE
# call for, in the program's own words. The words are lower-case letters.
expected_reports() {
  awk -v file="$1" '
    {
      code = $1; word = $2
      if (length(word) > 16) {
        print file ":" NR ": warning: \"" word "\" is read as \"" substr(word, 1, 16) "\": characters past the 16th do not count [length]"
        warnings++
      }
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
    END { if (errors + warnings) print "cmdcode-vocab: " errors + 0 " error" (errors == 1 ? "" : "s") ", " warnings + 0 " warning" (warnings == 1 ? "" : "s") " in " NR " words" }
  ' "$2"
}
expected_reports words.txt codes.txt >expected.txt

[ "$(wc -l <codes.txt)" -eq "$count" ] || fail "$(wc -l <codes.txt) codes listed"
cut -d' ' -f2 codes.txt | cmp -s - words.txt || fail "the words are not listed in order"
{ grep -q '\[collision\]' expected.txt && grep -q '\[duplicate\]' expected.txt; } ||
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
{ [ "$status" = 1 ] && [ "$(tail -n 1 small.txt)" = "cmdcode-vocab: error: out of memory" ]; } ||
  fail "in too little memory: status $status, $(tail -n 1 small.txt)"

# Many words of one code (all but the 17th character on): they are told
# apart by their texts, sorted, rather than one against another.
"$build/tests/vocab_words" 30000 11 | cut -c1-2 | sed 's/^/abcdefghijklmnop/' >same.txt
timeout 120 "$vocab" same.txt >same-codes.txt 2>same-reports.txt
[ "$(sort -u same-codes.txt | cut -d' ' -f1 | uniq | wc -l)" = 1 ] || fail "the words of one code have several"
expected_reports same.txt same-codes.txt >same-expected.txt
cmp -s same-expected.txt same-reports.txt || {
  fail "reports of one code's words differ from the expected ones:"
  diff same-expected.txt same-reports.txt | head -20
}

echo "$(grep -c . reports.txt) reports"
finish
