#!/usr/bin/env bash
# Builds the optimised renderings (the "bench" preset) and runs every 32-bit
# value through formatUnsigned and formatSigned against std::to_chars. Takes
# minutes; not part of `make test`. Exit status 0 when every rendering was
# right.
set -u
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root" || exit 2
{ [ -f build/bench/CMakeCache.txt ] || cmake --preset bench >/dev/null; } &&
  cmake --build --preset bench --target integer_text_exhaustive >/dev/null || {
  echo "building the check failed; run: cmake --build --preset bench --target integer_text_exhaustive" >&2
  exit 1
}
exec ./build/bench/bench/integer_text_exhaustive
