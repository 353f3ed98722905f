# shellcheck shell=bash
# The README's tables against the tree: each name the library's table
# lists under a header is declared in that header, every public header has
# its row, and every preset of CMakePresets.json has its row in the presets'
# table.
. "$(dirname "$0")/../lib/common.sh"
source_root=$(cd "$(dirname "$0")/../../.." && pwd)
readme="$source_root/README.md"

# shellcheck disable=SC2016 # backquotes of Markdown, not commands
rows=$(grep -E '^\| `cmdcode/[a-z0-9_]+\.hpp` \|' "$readme")
[ -n "$rows" ] || die "the README has no table of headers"
for header in "$source_root"/include/cmdcode/*.hpp; do
  name="cmdcode/$(basename "$header")"
  [ "$name" = cmdcode/cmdcode.hpp ] && continue  # the one that includes them all
  grep -qF "| \`$name\` |" <<<"$rows" || fail "the README's table has no row for $name"
done
while IFS= read -r row; do
  # shellcheck disable=SC2016 # backquotes of Markdown, not commands
  name=$(sed -E 's/^\| `([^`]+)`.*/\1/' <<<"$row")
  header="$source_root/include/$name"
  [ -f "$header" ] || { fail "the README lists $name, which is not a public header"; continue; }
  # Each name in backquotes, as a reader would look for it: "quit"_code is
  # the literal _code, eof() is eof; values, types of the standard library
  # and keywords are not the header's names.
  # shellcheck disable=SC2016 # backquotes of Markdown, not commands
  for listed in $(sed -E 's/^\| `[^`]+` \|//' <<<"$row" | grep -oE '`[^`]+`' | tr -d '`' | tr ' ' '\n'); do
    word=${listed%%(*}
    word=${word##*\"}
    [[ $word =~ ^[A-Za-z_][A-Za-z0-9_]*$ ]] || continue
    case $word in true | false | std | char | int | double | long) continue ;; esac
    grep -qw -- "$word" "$header" || fail "the README lists $listed under $name, which does not declare it"
  done
done <<<"$rows"

presets=$(sed -n '/"configurePresets"/,/"buildPresets"/p' "$source_root/CMakePresets.json" |
  grep -oE '"name": "[^"]+"' | cut -d'"' -f4 | grep -vx base)
table=$(sed -n '/^| Preset | What |/,/^$/p' "$readme")
[ -n "$table" ] || die "the README has no table of presets"
for preset in $presets; do
  grep -qF "\`$preset\`" <<<"$table" || fail "the README's presets table has no $preset"
done
finish
