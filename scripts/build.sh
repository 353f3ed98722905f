#!/usr/bin/env bash
# Builds a CMake preset quietly, configured once (scripts/lib/build.sh):
#   scripts/build.sh PRESET [TARGET...]
set -u
cd "$(dirname "$0")/.." || exit 2
# shellcheck source=lib/build.sh
. scripts/lib/build.sh
build_preset "$@"
