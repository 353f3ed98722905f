# shellcheck shell=bash
# The header that cmdcode-vocab writes, compiled into a program that
# switches over it; and the same header with one value made wrong, which
# must not compile.
. "$(dirname "$0")/../lib/common.sh"
build="$1"
vocab="$build/app/cmdcode-vocab"
data="$(dirname "$0")/data"
cache() { sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt"; }
cxx=$(cache CMAKE_CXX_COMPILER)
source=$(cache CMAKE_HOME_DIRECTORY)

# build NAME ENUM TEXT WORDS: compiles the switch program against
# $work/NAME/commands.hpp; the compiler's output is left in NAME/compiler.txt.
build() {
  "$cxx" -std=c++20 -Wall -Wextra -Wpedantic -Werror -Werror=switch \
    -DVOCAB_ENUM="$2" -DVOCAB_TEXT="$3" -DVOCAB_WORDS="$4" -I"$work/$1" -I"$source/include" \
    "$data/header_switch.cpp" "$build/src/libcmdcode.a" -o "$work/$1/program" \
    >"$work/$1/compiler.txt" 2>&1
}

# make_header NAME ARGS...: writes the header for the test vocabulary.
make_header() {
  mkdir -p "$work/$1"
  local name="$1"
  shift
  "$vocab" --header "$@" "$data/commands.txt" >"$work/$name/commands.hpp" 2>/dev/null ||
    fail "$name: no header written"
}

make_header plain
if build plain Command commandText commandWords; then
  "$work/plain/program" || fail "the program on the plain header"
else
  fail "the plain header does not compile: $(cat "$work/plain/compiler.txt")"
fi

make_header named --enum Verb --namespace app::cli
if build named app::cli::Verb app::cli::verbText app::cli::verbWords; then
  "$work/named/program" || fail "the program on the header in a namespace"
else
  fail "the header in a namespace does not compile: $(cat "$work/named/compiler.txt")"
fi

# One value off by one, as a stale or hand-edited header would have it.
mkdir -p "$work/broken"
sed 's/^  quit = 1953068401,$/  quit = 1953068402,/' "$work/plain/commands.hpp" >"$work/broken/commands.hpp"
cmp -s "$work/plain/commands.hpp" "$work/broken/commands.hpp" && fail "the value to break is missing"
if build broken Command commandText commandWords; then
  fail "a header with a wrong value compiles"
elif ! grep -qi 'static.assert' "$work/broken/compiler.txt" ||
  ! grep -q 'Command::quit' "$work/broken/compiler.txt"; then
  fail "the broken header fails for another reason: $(cat "$work/broken/compiler.txt")"
fi

# Hostile words: quotes, backslashes (one last), comment marks, trigraphs,
# control and high bytes, a NUL. Each literal must compile without a warning
# under both compilers and give back its word byte for byte.
mkdir -p "$work/hostile"
# shellcheck disable=SC1003 # 'trail\\' is a word ending in one backslash
printf '%b\n' 'say "hi"' 'back\\slash' 'trail\\' '"' 'end*/' '/*open' '//line' 'what??/' \
  '??=hash' 'q??)' 'tab\tx' 'esc\033[2J' 'bell\a' 'del\177' 'high\377\376' '\302\233csi' \
  'nul\000byte' >"$work/hostile/words.txt"
if "$vocab" --header "$work/hostile/words.txt" >"$work/hostile/commands.hpp" 2>"$work/hostile/reports.txt" &&
  "$vocab" "$work/hostile/words.txt" >"$work/hostile/list.txt" 2>/dev/null; then
  for compiler in g++ clang++; do
    if "$compiler" -std=c++20 -Wall -Wextra -Wpedantic -Werror -I"$work/hostile" -I"$source/include" \
      "$data/header_words.cpp" -o "$work/hostile/$compiler" >"$work/hostile/compiler.txt" 2>&1; then
      "$work/hostile/$compiler" <"$work/hostile/list.txt" >"$work/hostile/back.txt" ||
        fail "$compiler: the header's list of words is not the list's words in order"
      cmp -s "$work/hostile/list.txt" "$work/hostile/back.txt" ||
        fail "$compiler: words changed in the header: $(diff <(cat -v "$work/hostile/list.txt") <(cat -v "$work/hostile/back.txt"))"
    else
      fail "$compiler: the header of hostile words does not compile: $(cat "$work/hostile/compiler.txt")"
    fi
  done
else
  fail "no header of hostile words: $(cat "$work/hostile/reports.txt")"
fi

finish
