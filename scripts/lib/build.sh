# Building a CMake preset for the scripts behind make, from the tree's root:
#
#   . scripts/lib/build.sh
#   build_preset debug                   # everything the preset builds
#   build_preset bench cmdcode_bench     # or only the targets named
#
# A preset is configured once, and again only when CMakePresets.json has
# changed since; the build says nothing unless it fails, and then shows all
# it said. Every build runs `build_jobs` jobs: CMDCODE_JOBS when set (a
# machine shared with others wants fewer), otherwise one per core.

build_jobs=${CMDCODE_JOBS:-$(nproc 2>/dev/null || echo 2)}

# build_preset PRESET [TARGET...]
build_preset() {
  local preset=$1 log targets=()
  shift
  [ $# -gt 0 ] && targets=(--target "$@")
  log=$(mktemp)
  if { [ "build/$preset/CMakeCache.txt" -nt CMakePresets.json ] || cmake --preset "$preset"; } >"$log" 2>&1 &&
    cmake --build --preset "$preset" -j "$build_jobs" "${targets[@]}" >>"$log" 2>&1; then
    rm -f "$log"
    return 0
  fi
  cat "$log" >&2
  rm -f "$log"
  echo "building the $preset preset failed" >&2
  return 1
}
