# shellcheck shell=bash
# Configuring without GoogleTest stops with the way to build without the
# tests, and that way configures.
. "$(dirname "$0")/../lib/consumer.sh"

out=$(cmake -S "$source_root" -B "$work/with-tests" -G "Unix Makefiles" \
  -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON 2>&1)
status=$?
[ "$status" -ne 0 ] || fail "configuring without GoogleTest succeeded"
grep -q -- "GoogleTest was not found" <<<"$out" || fail "no word of GoogleTest: $out"
grep -q -- "-DCMDCODE_BUILD_TESTS=OFF" <<<"$out" || fail "no hint to turn the tests off: $out"

consumer_configure "$work/without-tests" "$source_root" -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON \
  -DCMDCODE_BUILD_TESTS=OFF
finish
