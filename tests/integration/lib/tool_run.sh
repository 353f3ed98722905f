# For scripts that run the tool without a terminal:
#
#   . "$(dirname "$0")/../lib/tool_run.sh" "$1"   # $1: the build folder
#
# Sets `tool`, `work` (a temporary folder, removed at exit, which is also
# the clipboard's runtime folder) and `version` (as the public header writes
# it); `fail MESSAGE` counts a failure, `finish` ends the script with it.
set -u
tool="$1/app/cmdcode"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export CMDCODE_CLIPBOARD=file XDG_RUNTIME_DIR="$work"
version=$(for part in MAJOR MINOR PATCH; do
  sed -n "s/^#define CMDCODE_VERSION_$part \([0-9]*\)$/\1/p" \
    "$(dirname "${BASH_SOURCE[0]}")/../../../include/cmdcode/version.hpp"
done | paste -sd.)
failures=0

fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

finish() {
  [ $failures -eq 0 ] && echo "ok"
  exit $failures
}
