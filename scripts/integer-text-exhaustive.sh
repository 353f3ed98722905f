#!/usr/bin/env bash
# Builds the optimised renderings (the "bench" preset) and runs every 32-bit
# value through formatUnsigned and formatSigned against std::to_chars. Takes
# minutes; not part of `make test`. Exit status 0 when every rendering was
# right.
set -u
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root" || exit 2
. scripts/lib/build.sh
build_preset bench integer_text_exhaustive || exit 1
exec ./build/bench/bench/integer_text_exhaustive
