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

# build NAME ENUM TEXT: compiles the switch program against
# $work/NAME/commands.hpp; the compiler's output is left in NAME/compiler.txt.
build() {
  "$cxx" -std=c++20 -Wall -Wextra -Wpedantic -Werror -Werror=switch \
    -DVOCAB_ENUM="$2" -DVOCAB_TEXT="$3" -I"$work/$1" -I"$source/include" \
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
if build plain Command commandText; then
  "$work/plain/program" || fail "the program on the plain header"
else
  fail "the plain header does not compile: $(cat "$work/plain/compiler.txt")"
fi

make_header named --enum Verb --namespace app::cli
if build named app::cli::Verb app::cli::verbText; then
  "$work/named/program" || fail "the program on the header in a namespace"
else
  fail "the header in a namespace does not compile: $(cat "$work/named/compiler.txt")"
fi

# One value off by one, as a stale or hand-edited header would have it.
mkdir -p "$work/broken"
sed 's/^  quit = 1953068401,$/  quit = 1953068402,/' "$work/plain/commands.hpp" >"$work/broken/commands.hpp"
cmp -s "$work/plain/commands.hpp" "$work/broken/commands.hpp" && fail "the value to break is missing"
if build broken Command commandText; then
  fail "a header with a wrong value compiles"
elif ! grep -qi 'static.assert' "$work/broken/compiler.txt" ||
  ! grep -q 'Command::quit' "$work/broken/compiler.txt"; then
  fail "the broken header fails for another reason: $(cat "$work/broken/compiler.txt")"
fi

finish
