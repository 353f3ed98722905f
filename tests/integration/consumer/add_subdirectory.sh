# shellcheck shell=bash
# cmdcode as a subfolder of another project that has no GoogleTest: the
# library alone is built, and nothing of cmdcode's tests, tool, examples or
# install rules reaches the user's build.
. "$(dirname "$0")/../lib/consumer.sh"
build=$(build_folder "$1" consumer-add_subdirectory)
if consumer_configure "$build" "$consumers/add_subdirectory" \
  -DCMDCODE_SOURCE_DIR="$source_root" -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON &&
  consumer_build "$build"; then
  consumer_check "add_subdirectory" "$build/consumer"
  tests=$(ctest --test-dir "$build" -N | sed -n 's/^Total Tests: //p')
  [ "$tests" = 1 ] || fail "the user's ctest lists $tests tests, not its own one"
  for folder in app examples tests; do
    [ ! -e "$build/cmdcode/$folder" ] || fail "cmdcode's $folder/ is part of the user's build"
  done
  quietly "install" cmake --install "$build" --prefix "$work/prefix"
  [ -z "$(find "$work/prefix" -type f 2>/dev/null)" ] || fail "the user's install installs cmdcode"
fi
finish
