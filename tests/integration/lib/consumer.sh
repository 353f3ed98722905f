# shellcheck shell=bash
# Builds of the small projects in tests/consumer, which use cmdcode as an
# outside project does. Sourced by the consumer scripts:
#
#   . "$(dirname "$0")/../lib/consumer.sh"
#   consumer_configure "$work/build" "$consumers/find_package" -DCMAKE_PREFIX_PATH=...
#   consumer_build "$work/build" && consumer_check "subject" "$work/build/consumer"
#   finish
#
# On top of common.sh it sets `source_root` (the cmdcode tree),
# `consumers` (tests/consumer) and `tree_build` (the build folder the script
# was given, its first argument).
. "$(dirname "${BASH_SOURCE[0]}")/common.sh"
source_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../.." && pwd)
consumers="$source_root/tests/consumer"
tree_build=${1:?the build folder}
# build_jobs: the number of jobs every build of the tree's scripts runs.
# shellcheck source=../../../scripts/lib/build.sh
. "$source_root/scripts/lib/build.sh"

# quietly NAME COMMAND...: runs the command; its output is shown only when
# it fails, and the failure is counted under NAME.
quietly() {
  local name=$1 log
  shift
  log=$(mktemp)
  if "$@" >"$log" 2>&1; then
    rm -f "$log"
    return 0
  fi
  cat "$log"
  rm -f "$log"
  fail "$name: $*"
  return 1
}

# consumer_configure BUILD SOURCE CMAKE-ARGUMENT...
consumer_configure() {
  local build=$1 source=$2
  shift 2
  quietly "configure $(basename "$source")" cmake -S "$source" -B "$build" -G "Unix Makefiles" "$@"
}

# consumer_build BUILD [TARGET]
consumer_build() {
  quietly "build $1" cmake --build "$1" -j "$build_jobs" ${2:+--target "$2"}
}

# cmdcode_install KIND PREFIX [CMAKE-ARGUMENT...]: builds the library (KIND
# static or shared) and the tool from the tree, and installs them in PREFIX.
cmdcode_install() {
  local kind=$1 prefix=$2 build
  build=$(build_folder "$tree_build" "cmdcode-$kind") || return
  shift 2
  local shared=OFF
  [ "$kind" = shared ] && shared=ON
  consumer_configure "$build" "$source_root" -DBUILD_SHARED_LIBS=$shared \
    -DCMDCODE_BUILD_TESTS=OFF -DCMDCODE_BUILD_EXAMPLES=OFF "$@" &&
    consumer_build "$build" &&
    quietly "install $kind" cmake --install "$build" --prefix "$prefix"
}

# The version as the public header writes it.
cmdcode_version() {
  local part version=""
  for part in MAJOR MINOR PATCH; do
    version+=$(sed -n "s/^#define CMDCODE_VERSION_$part \([0-9]*\)$/\1/p" \
      "$source_root/include/cmdcode/version.hpp").
  done
  echo "${version%.}"
}

# What tests/consumer/main.cpp writes.
consumer_expected() {
  printf '%s\n' "written before main" "cmdcode $version" "help me 1886152040 help" \
    "md5 900150983cd24fb0d6963f7d28e17f72" "0.6666666667" "written after main"
}

version=$(cmdcode_version)

# consumer_check NAME COMMAND...: the program's whole output and exit status.
consumer_check() {
  local name=$1 out status
  shift
  out=$(timeout 30 "$@"; echo "|status=$?")
  status=${out##*|status=}
  out=${out%|status=*}
  if [ "$out" != "$(consumer_expected)"$'\n' ] || [ "$status" != 0 ]; then
    fail "$name: status $status, output $(printf '%q' "$out")"
  fi
}

# consumer_installed_checks KIND: cmdcode built as a KIND (static or shared)
# library and installed in a temporary prefix; then used through its CMake
# package and through pkg-config, and its tool run from the prefix.
consumer_installed_checks() {
  local kind=$1 prefix="$work/prefix" libdir out
  cmdcode_install "$kind" "$prefix" || return
  libdir=$(dirname "$(dirname "$(find "$prefix" -name cmdcode.pc)")")

  # Nothing but the public headers is installed.
  out=$(cd "$prefix/include" && find . -type f ! -path './cmdcode/*.hpp' ! -path './cmdcode/detail/*.hpp')
  [ -z "$out" ] || fail "installed beside the public headers: $out"
  { [ -d "$prefix/include/cmdcode/detail" ] && [ ! -e "$prefix/include/platform" ]; } ||
    fail "the installed header tree is not include/cmdcode"

  for file in share/man/man1/cmdcode.1 share/doc/cmdcode/LICENSE bin/cmdcode; do
    [ -f "$prefix/$file" ] || fail "not installed: $file"
  done

  local package="$work/find-package"
  consumer_configure "$package" "$consumers/find_package" -DCMAKE_PREFIX_PATH="$prefix" &&
    consumer_build "$package" && consumer_check "find_package, $kind" "$package/consumer"

  # One major version: an older minor is accepted, the next major is not.
  local major=${version%%.*}
  consumer_configure "$work/same-major" "$consumers/find_package" \
    -DCMAKE_PREFIX_PATH="$prefix" -DCMDCODE_WANTED_VERSION="$major.0"
  if cmake -S "$consumers/find_package" -B "$work/next-major" -DCMAKE_PREFIX_PATH="$prefix" \
    -DCMDCODE_WANTED_VERSION="$((major + 1)).0" >/dev/null 2>&1; then
    fail "find_package took $version for version $((major + 1)).0"
  fi

  # pkg-config with the compiler alone, as a Makefile would.
  local flags
  # shellcheck disable=SC2086 # the flags are words
  if flags=$(PKG_CONFIG_PATH="$libdir/pkgconfig" pkg-config --cflags --libs --static cmdcode) &&
    quietly "pkg-config build, $kind" c++ -std=c++20 -o "$work/pc-consumer" \
      "$consumers/main.cpp" "$consumers/early_writer.cpp" $flags; then
    LD_LIBRARY_PATH="$libdir" consumer_check "pkg-config, $kind" "$work/pc-consumer"
  else
    fail "pkg-config cmdcode: $flags"
  fi
  out=$(PKG_CONFIG_PATH="$libdir/pkgconfig" pkg-config --modversion cmdcode)
  [ "$out" = "$version" ] || fail "pkg-config gives version $out, the header $version"

  # The installed tool finds its library from wherever the prefix is.
  out=$(printf 'help\nquit\n' | env CMDCODE_CLIPBOARD=file XDG_RUNTIME_DIR="$work" \
    timeout 10 "$prefix/bin/cmdcode"; echo "|$?")
  [ "$out" = $'>1886152040\n>1953068401\n|0' ] ||
    fail "installed tool: $(printf '%q' "$out")"
}

# outside_public_api: of the demangled symbol names on its input, one a line,
# those that are not cmdcode's public API: anything outside the namespace,
# the platform layer, and the detail namespace but for the console's
# lifetime guard, which the public header uses. The linker's own markers of
# the data segments (__bss_start, _edata, _end) are in every library.
outside_public_api() {
  sed 's/^ *//' | grep -v '^cmdcode::detail::ConsoleLifetime::' |
    grep -vx -e __bss_start -e _edata -e _end |
    awk '!/^cmdcode::/ || /^cmdcode::(platform|detail)::/'
}
