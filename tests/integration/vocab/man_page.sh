# shellcheck shell=bash
# The manual page: clean for groff's warnings, and it documents every option
# that --help lists.
. "$(dirname "$0")/../lib/common.sh"
vocab="$1/app/cmdcode-vocab"
page="$(dirname "$0")/../../../docs/cmdcode-vocab.1"

warnings=$(groff -man -ww -z "$page" 2>&1)
[ -z "$warnings" ] || fail "groff warns: $warnings"

rendered=$(groff -man -Tascii -P-cbou "$page" 2>/dev/null)
options=$("$vocab" --help | grep -E '^ +-' | grep -oE -- '(^| )--?[a-z][a-z-]*' | sort -u)
[ -n "$options" ] || fail "--help lists no option"
for option in $options; do
  grep -q -- "$option" <<<"$rendered" || fail "the page does not document $option"
done

finish
