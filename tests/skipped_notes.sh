# shellcheck shell=bash
# Run by CTest after the tests (CTEST_CUSTOM_POST_TEST, from the
# CTestCustom.cmake that tests/CMakeLists.txt writes): repeats the reason
# each skipped test of this run gave, its "SKIPPED: ..." line, which CTest
# itself does not show. $1: the build folder.
log="$1/Testing/Temporary/LastTest.log.tmp"  # this run's log, still open
[ -f "$log" ] || exit 0
notes=$(grep -h '^SKIPPED: ' "$log" | sort -u)
[ -n "$notes" ] || exit 0
echo
echo "Why tests were skipped:"
# shellcheck disable=SC2001 # at the start of every line, not of the text
sed 's/^SKIPPED: /  /' <<<"$notes"
exit 0
