#!/usr/bin/env bash
# Whether each generated source in the tree is what its generator writes
# today, byte for byte: an edit to either alone would otherwise go unseen
# until someone regenerates. Registered as a test of the unit label
# (tests/CMakeLists.txt); by hand, from anywhere:
#   bash scripts/generate/check.sh
# Exit status 0 when all match, 1 when one differs, 77 (skipped) when
# python3 is missing, outside `make test`, which must run everything.
set -u
root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root" || exit 2

if ! command -v python3 >/dev/null; then
  echo "SKIPPED: python3 runs the generators (Debian and Ubuntu: python3)"
  [ "${CMDCODE_TESTS_COMPLETE:-0}" = 1 ] && exit 1
  exit 77
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0

# check GENERATOR GENERATED: runs GENERATOR into a scratch file and compares.
check() {
  local generator=$1 generated=$2
  local fresh
  fresh="$work/$(basename "$generated")"
  if ! python3 "$generator" "$fresh"; then
    echo "FAILED: $generator ended with an error"
    status=1
    return
  fi
  if ! cmp -s "$generated" "$fresh"; then
    echo "FAILED: $generated is not what $generator writes; the first differences:"
    diff -u "$generated" "$fresh" | head -n 20
    echo "Regenerate it from the repository root, then commit it with its generator:"
    echo "  python3 $generator"
    status=1
  fi
}

check scripts/generate/wide_powers_of_ten.py src/text/wide_powers_of_ten.cpp

[ "$status" = 0 ] && echo "ok: every generated source is what its generator writes"
exit "$status"
