# shellcheck shell=bash
# A program compiled in an older language mode meets, as its first error,
# the line that names the flag to add: for each public header on its own,
# under each compiler here, and the MSVC wording where _MSVC_LANG is set.
. "$(dirname "$0")/../lib/common.sh"
source_root=$(cd "$(dirname "$0")/../../.." && pwd)

# first_error COMPILER FLAG... -- HEADER: the first line of the compiler's
# output that reports an error, for a file that includes HEADER alone.
first_error() {
  local compiler=$1 header=${*: -1}
  set -- "${@:2:$#-3}"
  printf '#include <cmdcode/%s>\nint main() {}\n' "$header" |
    "$compiler" "$@" -fsyntax-only -I"$source_root/include" -x c++ - 2>&1 | grep -m1 'error'
}

compilers=()
for compiler in g++ clang++; do
  command -v "$compiler" >/dev/null && compilers+=("$compiler")
done
[ ${#compilers[@]} -gt 0 ] || skip_test "no C++ compiler (g++ or clang++)"

for compiler in "${compilers[@]}"; do
  for path in "$source_root"/include/cmdcode/*.hpp; do
    header=$(basename "$path")
    # The compilers' own default, and an older mode without string_view.
    for std in gnu++17 c++14; do
      line=$(first_error "$compiler" -std=$std -- "$header")
      grep -qF -- 'compile with -std=c++20' <<<"$line" ||
        fail "$compiler -std=$std, $header: the first error is not the hint: $line"
    done
    line=$(first_error "$compiler" -std=c++17 -D_MSVC_LANG=201703L -- "$header")
    grep -qF -- 'compile with /std:c++20' <<<"$line" ||
      fail "$compiler as MSVC in C++17, $header: the first error is not the hint: $line"
  done
  line=$(first_error "$compiler" -std=c++20 -D_MSVC_LANG=202002L -- cmdcode.hpp)
  [ -z "$line" ] || fail "$compiler, C++20 with _MSVC_LANG set: $line"
done
finish
