# shellcheck shell=bash
# What clang-tidy needs to read the Windows files as the MinGW-w64 build
# compiles them, for the scripts that run it over them.

# windows_tidy_args COMPILER: clang-tidy's arguments for the MinGW-w64 C++
# compiler COMPILER, one a line. clang-tidy is clang, not the cross
# compiler: it is told the target, and given the cross compiler's C++ and
# Windows headers, but not GCC's own (its intrinsics), which clang has in
# its own way.
windows_tidy_args() {
  local folder
  echo "-extra-arg-before=--target=x86_64-w64-mingw32"
  while read -r folder; do
    echo "-extra-arg=-isystem$(realpath "$folder")"
  done < <("$1" -xc++ -E -v /dev/null 2>&1 >/dev/null |
    sed -n '/^#include <...> search starts here:/,/^End of search list/p' | sed '1d;$d' |
    sed 's/^ *//' | grep -vE '/gcc/[^/]+/[^/]+/include(-fixed)?$')
}
