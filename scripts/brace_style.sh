#!/usr/bin/env bash
# Puts braces around the body of every if, else, for, while and do in the
# tree's C++ files (clang-tidy's readability-braces-around-statements, as
# .clang-tidy sets it), then formats them all (.clang-format). Run it on a
# tree with nothing uncommitted, and commit what it changed on its own.
#
#   scripts/brace_style.sh
#
# clang-tidy reads each file as its build compiles it: the native files
# through the "shared" preset, which builds every program, the Windows ones
# through the "mingw-x86_64" preset. Both are only configured here.
set -u
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root" || exit 2
. scripts/lib/build.sh

for tool in clang-tidy run-clang-tidy clang-apply-replacements clang-format; do
  command -v "$tool" >/dev/null ||
    { echo "$tool is missing (Debian: clang-tidy, clang-format)" >&2; exit 1; }
done

for preset in shared mingw-x86_64; do
  cmake --preset "$preset" >/dev/null || { echo "configuring $preset failed" >&2; exit 1; }
done

# The tree's own files only, headers included, wherever a build compiles them.
headers="^$root/(include|src|app|tests|bench|fuzz|examples)/"
tidy() {
  local build=$1
  shift
  run-clang-tidy -quiet -fix -j "$build_jobs" -p "build/$build" \
    -header-filter="$headers" "$@" >"build/$build/brace-style.log" 2>&1 || {
    echo "clang-tidy failed on the $build build; see build/$build/brace-style.log" >&2
    exit 1
  }
}
# run-clang-tidy takes regular expressions of the files to check.
tidy shared "^$root/(src|app|tests|bench|fuzz|examples)/"
tidy mingw-x86_64 "^$root/(src/platform/win32|tests/unit/win32|tests/helpers/win32)/"

git ls-files '*.cpp' '*.hpp' | xargs clang-format -i
git diff --stat | tail -n 1
