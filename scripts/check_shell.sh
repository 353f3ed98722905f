#!/usr/bin/env bash
# Runs shellcheck, with what it can follow of the libraries they source (-x),
# over every shell script git tracks: each file named *.sh and each other
# file whose first line runs a shell (.ci/run), so that a new script is
# checked without being listed here. A finding that is meant stands in the
# script as a `# shellcheck disable=SCnnnn # reason` beside it; .shellcheckrc
# says where sourced files are found.
#
# Prints one line per finding (file:line:column: level: message [SCnnnn])
# and ends with status 1 when there is any; `shellcheck -x FILE` shows them
# in context.
set -u
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root" || exit 2
command -v shellcheck >/dev/null 2>&1 ||
  { echo "shellcheck is not installed (Debian: shellcheck)" >&2; exit 2; }

# The shells shellcheck knows, run directly or through env.
shebang='^#![[:space:]]*/[^[:space:]]*(/|env[[:space:]]+)(sh|bash|dash|ksh)([[:space:]]|$)'
scripts=()
while IFS= read -r -d '' file; do
  [ -f "$file" ] || continue  # tracked, but removed from the work tree
  case $file in
    *.sh) scripts+=("$file") ;;
    *)
      first_line=""
      IFS= read -r first_line <"$file" 2>/dev/null
      [[ $first_line =~ $shebang ]] && scripts+=("$file")
      ;;
  esac
done < <(git ls-files -z)
if [ ${#scripts[@]} -eq 0 ]; then
  echo "no shell scripts found: is $root a git work tree?" >&2
  exit 2
fi

findings=$(shellcheck -x --format=gcc "${scripts[@]}" 2>&1)
status=$?
if [ "$status" -eq 0 ]; then
  echo "shellcheck: ${#scripts[@]} scripts, no findings"
  exit 0
fi
printf '%s\n' "$findings"
count=$(grep -c ': \(error\|warning\|note\): .*\[SC[0-9]*\]$' <<<"$findings")
echo "shellcheck: ${#scripts[@]} scripts, findings: $count (status $status)"
exit 1
