# shellcheck shell=bash
# The API reference: `make docs` builds it from the public headers without a
# warning, every public header has its page, and the build fails, naming
# it, when a public name has no comment for the reference.
. "$(dirname "$0")/../lib/common.sh"
source_root=$(cd "$(dirname "$0")/../../.." && pwd)
command -v doxygen >/dev/null || skip_test "doxygen is missing (Debian: doxygen), so the reference is not built"

out=$(make -s -C "$source_root" docs CMDCODE_DOCS_DIR="$work/reference" 2>&1) ||
  fail "make docs failed: $out"
html="$work/reference/html"
[ -f "$html/index.html" ] || die "no index.html in $html"
for header in "$source_root"/include/cmdcode/*.hpp; do
  page="$html/$(basename "$header" .hpp)_8hpp.html"
  [ -f "$page" ] || fail "no page for $(basename "$header")"
done
grep -q 'Appuyez sur une touche pour continuer' "$html/classcmdcode_1_1Console.html" ||
  fail "the console's page does not show the pause's prompt"

# Every first sentence whole: doxygen ends a brief description at a full
# stop followed by a space, also one in quotes ("the first '.' or ','"), and
# such a cut leaves a quote open. Read from the XML form of the same pages.
briefs=$(cd "$source_root" && { cat docs/Doxyfile; printf '%s\n' GENERATE_XML=YES GENERATE_HTML=NO; } |
  CMDCODE_DOCS_DIR="$work/xml-reference" doxygen - 2>&1 >/dev/null) ||
  fail "the XML reference was not built: $briefs"
cut=$(python3 - "$work/xml-reference/xml" <<'PY'
import glob, re, sys
import xml.etree.ElementTree as ET

for path in sorted(glob.glob(sys.argv[1] + "/*.xml")):
    for element in ET.parse(path).getroot().iter():
        brief = element.find("briefdescription")
        if brief is None:
            continue
        text = " ".join("".join(brief.itertext()).split())
        # An opening quote (after a blank or a bracket) just before the
        # full stop that ends the brief, or double quotes left open.
        if re.search(r"(^|[\s(])['\"`]\.$", text) or text.count('"') % 2:
            name = element.findtext("name") or element.findtext("compoundname")
            print(f"{name}: {text}")
PY
)
[ -z "$cut" ] || fail "first sentences cut at a quoted full stop in the reference:
$cut"

# A copy of the tree whose headers gain names without comments, one kind at
# a time: a function, a class and its member, a constant of a new header.
probes=(
  "parse.hpp|CMDCODE_API int parseProbe(const char* text) noexcept;|parseProbe"
  "console.hpp|struct ConsoleProbe { int member; };|ConsoleProbe"
  "probe.hpp|inline constexpr int kProbe = 1;|kProbe"
)
for probe in "${probes[@]}"; do
  IFS='|' read -r file declaration name <<<"$probe"
  copy="$work/tree-$name"
  mkdir -p "$copy"
  cp -r "$source_root/include" "$source_root/docs" "$copy/"
  header="$copy/include/cmdcode/$file"
  [ -f "$header" ] || printf '/// @file\n/// A new header.\n#pragma once\n#include "cmdcode/export.hpp"\nnamespace cmdcode {\n}  // namespace cmdcode\n' >"$header"
  sed -i "s|^}  // namespace cmdcode\$|$declaration\n}  // namespace cmdcode|" "$header"
  grep -qF "$declaration" "$header" || die "the probe $name was not added to $file"
  out=$(cd "$copy" && CMDCODE_DOCS_DIR="$work/out-$name" doxygen docs/Doxyfile 2>&1)
  status=$?
  [ "$status" -ne 0 ] || fail "an undocumented $name passes the reference build"
  grep -q "$name.*not documented" <<<"$out" || fail "the reference build does not name $name: $out"
done

finish
