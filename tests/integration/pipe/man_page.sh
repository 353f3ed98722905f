# shellcheck shell=bash
# The manual page: clean for groff's warnings, of the project's version, it
# documents every option that --help lists, every exit status and variable,
# and its examples give what it shows.
. "$(dirname "$0")/../lib/tool_run.sh" "$1"
page="$(dirname "$0")/../../../docs/cmdcode.1"

warnings=$(groff -man -ww -z "$page" 2>&1)
[ -z "$warnings" ] || fail "groff warns: $warnings"
grep -q "^\.TH CMDCODE 1 \"[^\"]*\" \"cmdcode $version\"" "$page" || fail "the page is not of version $version"

rendered=$(groff -man -Tascii -P-cbou "$page" 2>/dev/null)
for option in $("$tool" --help | grep -E '^ +-' | grep -oE -- '(^| )--?[a-z][a-z-]*' | sort -u); do
  grep -q -- "$option" <<<"$rendered" || fail "the page does not document $option"
done
for word in CMDCODE_CLIPBOARD CMDCODE_OSC52 WAYLAND_DISPLAY DISPLAY XDG_RUNTIME_DIR "EXIT STATUS"; do
  grep -q -- "$word" <<<"$rendered" || fail "the page does not mention $word"
done
exits=$(sed -n '/^EXIT STATUS/,/^[A-Z]/p' <<<"$rendered" | grep -oE '^ +[0-9]+ ' | tr -d ' ' | paste -sd,)
[ "$exits" = "0,1,2" ] || fail "the exit statuses the page lists: $exits"

# Each example is a block of lines whose first is "$ COMMAND" and whose
# others are the output: run as the page shows it, with the tool built here.
count=0
while IFS= read -r -d '' block; do
  command=${block%%$'\n'*}
  command=${command#\$ }
  command=${command//\\e/\\}
  command=${command//\\-/-}
  expected=${block#*$'\n'}
  expected=${expected//\\-/-}
  # shellcheck disable=SC2317 # cmdcode is called by the example, through eval
  out=$(cmdcode() { timeout 10 "$tool" "$@"; }; eval "$command"; echo "|")
  [ "${out%|}" = "$expected" ] || fail "example '$command' gives $(printf '%q' "${out%|}")"
  count=$((count + 1))
done < <(awk '/^\.nf$/ { inside = 1; block = ""; next }
               /^\.fi$/ { if (block ~ /^\$ /) printf "%s%c", block, 0; inside = 0; next }
               inside { block = block $0 "\n" }' "$page")
[ "$count" -ge 2 ] || fail "found $count examples in the page"

finish
