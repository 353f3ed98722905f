# shellcheck shell=bash
# docs/windows.md's own program, as a reader pastes it: the library
# cross-built and installed, a program of theirs built against it with
# find_package, and run under Wine. The doc-commands test runs the page
# with the blocks that need Wine; the docs suite, without Wine, leaves them.
. "$(dirname "$0")/../lib/common.sh"
. "$(dirname "$0")/lib/wine.sh" "$1"
wine_use_prefix
command -v x86_64-w64-mingw32-g++-posix >/dev/null ||
  skip_test "MinGW-w64 is not installed (Debian: g++-mingw-w64-x86-64-posix)"

out=$(CMDCODE_DOC_PAGES=docs/windows.md CMDCODE_DOC_WINE=1 \
  bash "$(dirname "$0")/../docs/doc_commands.sh" "$1" 2>&1) ||
  fail "docs/windows.md's commands do not work as shown: $out"
finish
