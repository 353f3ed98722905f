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
# - The Windows files (src/platform/win32), which only the MinGW presets
#   compile, through the mingw-x86_64 preset's compile database: clang-tidy
#   is told the target and given the cross compiler's headers. Without
#   MinGW-w64 (Debian: g++-mingw-w64-x86-64-posix) they are left out, and
#   the script says so.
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
# shellcheck source=lib/build.sh
. scripts/lib/build.sh
# shellcheck source=lib/windows_tidy.sh
. scripts/lib/windows_tidy.sh

command -v run-clang-tidy >/dev/null ||
  { echo "run-clang-tidy is missing (Debian: clang-tidy)" >&2; exit 2; }

if [ $# -gt 0 ]; then
  files="^$root/($(IFS='|'; echo "$*"))"
else
  files="^$root/(src|app)/"
fi
headers="^$root/(include/cmdcode|src|app)/"
jobs=${CMDCODE_JOBS:-2}
status=0

# tidy PRESET FILES [ARG...]: clang-tidy over the files matching FILES that
# PRESET's compile database has, its output in build/PRESET/check-tidy.log.
tidy() {
  local preset=$1 files=$2 log="build/$1/check-tidy.log"
  shift 2
  [ -f "build/$preset/compile_commands.json" ] ||
    { echo "build/$preset/compile_commands.json is missing" >&2; exit 2; }
  run-clang-tidy -quiet -j "$jobs" -p "build/$preset" -header-filter="$headers" "$@" "$files" \
    >"$log" 2>&1 || status=1
  logs+=("$log")
}
logs=()

# The library is built first: the Wayland sources include protocol headers
# that its build generates.
build_preset debug cmdcode || exit 2
tidy debug "$files"

# The Windows files: configured, not built (nothing there is generated).
cross_compiler=x86_64-w64-mingw32-g++-posix
if ! command -v "$cross_compiler" >/dev/null; then
  echo "clang-tidy: the Windows files are not checked ($cross_compiler is missing;" \
    "Debian: g++-mingw-w64-x86-64-posix)"
elif ! cmake --preset mingw-x86_64 >/dev/null 2>&1; then
  echo "configuring the mingw-x86_64 preset failed" >&2
  exit 2
else
  mapfile -t windows_args < <(windows_tidy_args "$cross_compiler")
  # The portable files are read natively above; here the Windows ones,
  # unless paths were named.
  windows_files=$files
  [ $# -gt 0 ] || windows_files="^$root/src/platform/win32/"
  tidy mingw-x86_64 "$windows_files" "${windows_args[@]}"
fi

# clang-tidy colours its output whatever it writes to; a finding is a line
# "file:line:column: warning: message [check]", or one without a place for
# what has none in the source. A header included by many sources is
# reported once for each of them, and by both builds when both read it.
findings=$(sed 's/\x1b\[[0-9;]*m//g' "${logs[@]}" |
  grep -E '^(/.+:[0-9]+:[0-9]+: )?(warning|error): ' | sed "s|^$root/||" | sort -u)

if [ -n "$findings" ]; then
  printf '%s\n' "$findings"
  echo
  printf '%s\n' "$findings" | sed -E 's/.*\[([^]]+)\]$/\1/' | sort | uniq -c | sort -rn
  echo "clang-tidy: $(printf '%s\n' "$findings" | wc -l) findings (the whole output: ${logs[*]})" >&2
  exit 1
fi
if [ "$status" -ne 0 ]; then
  echo "clang-tidy failed; see ${logs[*]}" >&2
  exit 1
fi
echo "clang-tidy: no findings"
