# The manual page: clean for groff's warnings, and it documents every option
# that --help lists.
set -u
vocab="$1/app/cmdcode-vocab"
page="$(dirname "$0")/../../../docs/cmdcode-vocab.1"
failures=0

warnings=$(groff -man -ww -z "$page" 2>&1)
[ -z "$warnings" ] || { echo "FAIL: groff warns: $warnings"; failures=1; }

rendered=$(groff -man -Tascii -P-cbou "$page" 2>/dev/null)
options=$("$vocab" --help | grep -E '^ +-' | grep -oE -- '(^| )--?[a-z][a-z-]*' | sort -u)
[ -n "$options" ] || { echo "FAIL: --help lists no option"; failures=1; }
for option in $options; do
  grep -q -- "$option" <<<"$rendered" || { echo "FAIL: the page does not document $option"; failures=1; }
done

[ $failures -eq 0 ] && echo "ok"
exit $failures
