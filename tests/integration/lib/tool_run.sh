# shellcheck shell=bash
# For scripts that run the tool without a terminal:
#
#   . "$(dirname "$0")/../lib/tool_run.sh" "$1"   # $1: the build folder
#
# On top of common.sh it sets `tool` and `version` (as the public header
# writes it); `work` is also the clipboard's runtime folder.
. "$(dirname "${BASH_SOURCE[0]}")/common.sh"
# shellcheck disable=SC2034 # for the scripts that source this
tool="$1/app/cmdcode"
export CMDCODE_CLIPBOARD=file XDG_RUNTIME_DIR="$work"
# shellcheck disable=SC2034 # for the scripts that source this
version=$(for part in MAJOR MINOR PATCH; do
  sed -n "s/^#define CMDCODE_VERSION_$part \([0-9]*\)$/\1/p" \
    "$(dirname "${BASH_SOURCE[0]}")/../../../include/cmdcode/version.hpp"
done | paste -sd.)
