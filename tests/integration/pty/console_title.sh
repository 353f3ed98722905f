# shellcheck shell=bash
# The title as the bytes that reach the terminal, at a pseudo-terminal that
# script(1) records: a terminal whose locale is not UTF-8 gets no byte
# 0x80-0x9F (there 0x9B is a CSI and 0x9C an ST); a job in the background
# sets no title and is not stopped for trying.
. "$(dirname "$0")/../lib/common.sh"
probe="$1/tests/console_probe"
log="$work/log"
typescript="$work/typescript"

# at_terminal LOCALE OPERATION...: runs the probe at a fresh pseudo-terminal
# with the locale LANG=LOCALE alone, leaving its log in `log` and all it sent
# to the terminal in `typescript`.
at_terminal() {
  local locale=$1
  shift
  rm -f "$log" "$typescript"
  env -u LC_ALL -u LC_CTYPE LANG="$locale" SHELL=/bin/bash timeout 30 \
    script -q -e -c "$(printf '%q ' "$probe" "$log" "$@")" "$typescript" </dev/null >/dev/null ||
    fail "the probe at a terminal, $locale: status $?"
}

# sent_title: the title sequences that reached the terminal, one a line.
sent_title() { LC_ALL=C grep -a -o $'\e]0;[^\a]*\a' "$typescript" | LC_ALL=C sed $'s/^\e]0;//; s/\a$//'; }

# locale|title given|title sent. U+201C and U+201B end in 0x9C and 0x9B.
title_cases=(
  $'C|ok\xe2\x80\x9c\xe2\x80\x9b2J|ok\xe2\xe22J'
  $'|ok\xe2\x80\x9c\xe2\x80\x9b2J|ok\xe2\xe22J'
  $'en_US.ISO-8859-1|caf\xe9\x9b2J\x9c|caf\xe92J'
  $'C.UTF-8|ok\xe2\x80\x9c\xe2\x80\x9b2J|ok\xe2\x80\x9c\xe2\x80\x9b2J'
  $'en_US.utf8|x\xc2\x9b2J\x9by|x2Jy'
)
for case in "${title_cases[@]}"; do
  IFS='|' read -r locale given want <<<"$case"
  at_terminal "$locale" title "$given"
  got=$(sent_title)
  [ "$(head -n 1 "$log")" = "title true" ] || fail "title at $locale: $(head -n 1 "$log")"
  [ "$got" = "$want" ] || fail "title $(printf %q "$given") at ${locale:-no locale} sends $(printf %q "$got")"
done

# A background job, with `stty tostop`: a write to the terminal would stop
# it, which the wait would report as 148 (SIGTSTP) or 150 (SIGTTOU).
rm -f "$log" "$typescript" "$work/waited"
env SHELL=/bin/bash timeout 30 script -q -e -c "$(printf 'stty tostop; set -m; %q %q title background & wait $!; echo $? >%q' \
  "$probe" "$log" "$work/waited")" "$typescript" </dev/null >/dev/null
[ "$(cat "$work/waited" 2>/dev/null)" = 0 ] || fail "the background job ended with $(cat "$work/waited" 2>/dev/null)"
[ "$(head -n 1 "$log" 2>/dev/null)" = "title false" ] ||
  fail "title from the background: $(head -n 1 "$log" 2>/dev/null)"
[ -z "$(sent_title)" ] || fail "a background job sent the title $(printf %q "$(sent_title)")"

finish
