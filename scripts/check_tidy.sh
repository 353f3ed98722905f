#!/usr/bin/env bash
# Runs clang-tidy (.clang-tidy) over the library, the tools and the public
# headers, and fails with the findings listed when there is any:
#
#   scripts/check_tidy.sh            # src/ and app/, headers and all
#   scripts/check_tidy.sh src/text   # or only the sources under the paths named
#
# What it reads, and what not:
# - The files the debug preset compiles natively, through its compile
#   database (the top-level CMakeLists.txt exports one), so each file is
#   read with the flags and the generated headers its build uses.
# - Not src/platform/win32: the Windows files are compiled only by the
#   MinGW presets, so a native compile database has no entry for them.
# - Not tests/, fuzz/ or bench/: GoogleTest's and Google Benchmark's macros
#   expand into code that fails these checks in ways the tests cannot help.
# - Headers under include/cmdcode, src and app as the sources include them,
#   anchored at the tree's root: the build's generated protocol headers
#   (build/debug/src/protocols) are not ours to fix.
#
# Two jobs: the machines this runs on are shared. CMDCODE_JOBS overrides.
set -u
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root" || exit 2
. scripts/lib/build.sh

command -v run-clang-tidy >/dev/null ||
  { echo "run-clang-tidy is missing (Debian: clang-tidy)" >&2; exit 2; }

# The library is built first: the Wayland sources include protocol headers
# that its build generates.
build_preset debug cmdcode || exit 2
[ -f build/debug/compile_commands.json ] ||
  { echo "build/debug/compile_commands.json is missing" >&2; exit 2; }

if [ $# -gt 0 ]; then
  files="^$root/($(IFS='|'; echo "$*"))"
else
  files="^$root/(src|app)/"
fi

log=build/debug/check-tidy.log
run-clang-tidy -quiet -j "${CMDCODE_JOBS:-2}" -p build/debug \
  -header-filter="^$root/(include/cmdcode|src|app)/" "$files" >"$log" 2>&1
status=$?

# clang-tidy colours its output whatever it writes to; a finding is a line
# "file:line:column: warning: message [check]", or one without a place for
# what has none in the source. A header included by many sources is
# reported once for each of them.
findings=$(sed 's/\x1b\[[0-9;]*m//g' "$log" |
  grep -E '^(/.+:[0-9]+:[0-9]+: )?(warning|error): ' | sed "s|^$root/||" | sort -u)

if [ -n "$findings" ]; then
  printf '%s\n' "$findings"
  echo
  printf '%s\n' "$findings" | sed -E 's/.*\[([^]]+)\]$/\1/' | sort | uniq -c | sort -rn
  echo "clang-tidy: $(printf '%s\n' "$findings" | wc -l) findings (the whole output: $log)" >&2
  exit 1
fi
if [ "$status" -ne 0 ]; then
  echo "clang-tidy failed; see $log" >&2
  exit 1
fi
echo "clang-tidy: no findings"
