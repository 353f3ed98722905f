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
# through the "mingw-x86_64" preset. Both are configured here; the shared
# build makes only the library and the header that an example includes.
# Each pass takes minutes: clang-tidy reads every file, headers and all.
set -u
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root" || exit 2
# shellcheck source=lib/build.sh
. scripts/lib/build.sh
# shellcheck source=lib/windows_tidy.sh
. scripts/lib/windows_tidy.sh

for tool in clang-tidy run-clang-tidy clang-apply-replacements clang-format; do
  command -v "$tool" >/dev/null ||
    { echo "$tool is missing (Debian: clang-tidy, clang-format)" >&2; exit 1; }
done

for preset in shared mingw-x86_64; do
  cmake --preset "$preset" >/dev/null || { echo "configuring $preset failed" >&2; exit 1; }
done
# A source that includes a header the build makes is read only once that
# header is there: the library (its Wayland protocol code) and the examples'
# header of command codes are made first.
build_preset shared cmdcode shopping_list_vocab_header || exit 1

# The tree's own files only, headers included, wherever a build compiles them.
headers="^$root/(include|src|app|tests|bench|fuzz|examples)/"
tidy() {
  local build=$1 files=$2
  shift 2
  # The braces check alone: .clang-tidy enables many more, whose fixes are
  # not this script's to apply.
  run-clang-tidy -quiet -fix -j "$build_jobs" -p "build/$build" \
    -checks='-*,readability-braces-around-statements' \
    -header-filter="$headers" "$@" "$files" >"build/$build/brace-style.log" 2>&1 || {
    echo "clang-tidy failed on the $build build; see build/$build/brace-style.log" >&2
    echo "(what it changed already stays; git checkout -- . takes it back)" >&2
    exit 1
  }
}

# The cross compiler the Windows build was configured with.
cross_compiler=$(sed -n 's/^ *"command": "\([^ ]*\) .*/\1/p' build/mingw-x86_64/compile_commands.json | head -n 1)
mapfile -t windows_args < <(windows_tidy_args "$cross_compiler")

# run-clang-tidy takes regular expressions of the files to check.
tidy shared "^$root/(src|app|tests|bench|fuzz|examples)/"
tidy mingw-x86_64 "^$root/(src/platform/win32|tests/unit/win32|tests/helpers/win32)/" "${windows_args[@]}"

git ls-files '*.cpp' '*.hpp' | xargs clang-format -i
git diff --stat | tail -n 1
