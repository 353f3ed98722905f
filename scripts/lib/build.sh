# shellcheck shell=bash
# Building a CMake preset for the scripts behind make, from the tree's root:
#
#   . scripts/lib/build.sh
#   build_preset debug                   # everything the preset builds
#   build_preset bench cmdcode_bench     # or only the targets named
#
# A preset is configured once, and again only when CMakePresets.json or a
# CMake file of the tree has changed since; the build says nothing unless it
# fails, and then shows all it said. Every build runs `build_jobs` jobs:
# CMDCODE_JOBS when set (a machine shared with others wants fewer),
# otherwise one per core.

build_jobs=${CMDCODE_JOBS:-$(nproc 2>/dev/null || echo 2)}

# The same sources are compiled again and again: by every preset's first
# build in a fresh clone, by the builds the tests make of the tree (a
# consumer's, one without X11), by the next run of `make test`. ccache, when
# there is one, keeps what the compiler made and gives it back for the same
# input; what is built does not change, only how soon. Paths under the tree
# are hashed as relative ones, so that another clone of the same sources
# shares the cache. CMDCODE_CCACHE=0 compiles everything afresh. Compilers
# read these at a build folder's first configure, which the tests' own
# builds inherit from the environment.
if [ "${CMDCODE_CCACHE:-1}" != 0 ] && command -v ccache >/dev/null 2>&1; then
  export CMAKE_CXX_COMPILER_LAUNCHER=ccache CMAKE_C_COMPILER_LAUNCHER=ccache
  export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)}"
  # An object made in another clone names that clone's folder in its debug
  # information, which nothing here reads; hashing the folder would share
  # nothing between clones.
  export CCACHE_NOHASHDIR=1
  # Tests that give a program a home of its own still share this cache.
  export CCACHE_DIR="${CCACHE_DIR:-$(ccache -k cache_dir 2>/dev/null)}"
fi

# Whether PRESET's build folder needs configuring: not since the last build
# here (build/PRESET/.built), or a CMake file newer than that. The build
# files would notice a changed CMakeLists.txt themselves, but not before a
# target it adds is asked for by name. (CMakeCache.txt is no stamp: CMake
# leaves it alone when no setting changed.)
needs_configure() {
  local stamp="build/$1/.built"
  [ ! -f "$stamp" ] || [ CMakePresets.json -nt "$stamp" ] ||
    [ -n "$(find . -path ./build -prune -o \( -name CMakeLists.txt -o -name '*.cmake' \) \
      -newer "$stamp" -print -quit)" ]
}

# build_preset PRESET [TARGET...]
#
# One build of a preset at a time, whoever asks: `make test` builds the
# presets of later suites while earlier ones run their tests, and a suite
# that asks for a preset being built waits for that build to end, then
# finds little or nothing left to do.
build_preset() {
  local preset=$1 log target_options=() status
  shift
  [ $# -gt 0 ] && target_options=(--target "$@")
  mkdir -p build
  log=$(mktemp)
  (
    flock 9
    { ! needs_configure "$preset" || cmake --preset "$preset"; } &&
      cmake --build --preset "$preset" -j "$build_jobs" "${target_options[@]}" &&
      touch "build/$preset/.built"
  ) 9>"build/.$preset.lock" >"$log" 2>&1
  status=$?
  if [ "$status" -ne 0 ]; then
    cat "$log" >&2
    echo "building the $preset preset failed" >&2
  fi
  rm -f "$log"
  return "$status"
}
