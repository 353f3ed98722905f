#!/usr/bin/env bash
# Builds the optimised renderings (the "bench" preset) and runs every 32-bit
# value through formatUnsigned and formatSigned against std::to_chars, with
# the digit reader this compiler uses and with the one for compilers without
# 128-bit products. Takes minutes; not part of `make test`. Exit status 0
# when every rendering was right.
set -u
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root" || exit 2
# shellcheck source=lib/build.sh
. scripts/lib/build.sh
build_preset bench integer_text_exhaustive integer_text_exhaustive_narrow || exit 1
status=0
for program in integer_text_exhaustive integer_text_exhaustive_narrow; do
  echo "$program:"
  ./build/bench/bench/$program || status=1
done
exit $status
