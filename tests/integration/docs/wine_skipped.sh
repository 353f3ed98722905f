# shellcheck shell=bash
# `ctest --preset debug` right after the documented build, on a machine
# without the Windows build (or without Wine): the Wine tests are reported
# as skipped, not failed, and the run says which preset to build. Under
# make test, whose Windows suite has built it, its lack still fails them.
. "$(dirname "$0")/../lib/consumer.sh"
tree="$work/tree"
mkdir "$tree"
(cd "$source_root" && git ls-files -z --cached --others --exclude-standard |
  tar --null -T - --ignore-failed-read -cf - 2>/dev/null) | tar -C "$tree" -xf -
quietly "configure the debug preset" bash -c "cd $(printf '%q' "$tree") && cmake --preset debug"

run_wine_tests() {
  (cd "$tree" && env -u CMDCODE_ROOT -u CMDCODE_TESTS_COMPLETE "$@" ctest --preset debug -L '^wine$' 2>&1)
}
out=$(run_wine_tests)
status=$?
[ "$status" -eq 0 ] || fail "ctest --preset debug fails without a Windows build: $out"
wine_scripts=("$source_root"/tests/integration/wine/*.sh)
count=${#wine_scripts[@]}
skipped=$(grep -c '\*\*\*Skipped' <<<"$out")
[ "$skipped" -eq "$count" ] || fail "$skipped of the $count Wine tests reported skipped: $out"
grep -q "Why tests were skipped:" <<<"$out" || fail "the run does not say why: $out"
grep -qE "cmake --preset mingw-x86_64|wine64" <<<"$out" ||
  fail "the run does not name the preset to build or the package: $out"

if out=$(run_wine_tests CMDCODE_TESTS_COMPLETE=1); then
  fail "with the Windows build required, its lack passes: $out"
fi
finish
