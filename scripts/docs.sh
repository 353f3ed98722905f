#!/usr/bin/env bash
# The API reference, from the public headers: build/docs/html/index.html (or
# under CMDCODE_DOCS_DIR). Fails, naming it, on any public name that has no
# comment for the reference, and on any other warning of doxygen.
set -u
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root" || exit 2
if ! command -v doxygen >/dev/null 2>&1; then
  echo "doxygen is missing (Debian: apt-get install doxygen)" >&2
  exit 2
fi
export CMDCODE_DOCS_DIR="${CMDCODE_DOCS_DIR:-$root/build/docs}"
mkdir -p "$CMDCODE_DOCS_DIR" || exit 2
if ! doxygen docs/Doxyfile; then
  echo "the reference has warnings (above): document every public name" >&2
  exit 1
fi
echo "the reference: $CMDCODE_DOCS_DIR/html/index.html"
