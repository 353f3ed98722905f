# shellcheck shell=bash
# The commands of the README and of docs/*.md, run as a reader would paste
# them, in a copy of the tree at ~/src/cmdcode with a home of its own: what
# they build, install and print is what the pages say.
#
# The fenced blocks, by their info string:
#   sh                  run as shown, in one shell per page, in order;
#                       a command that fails fails the page
#   console             a transcript: each "$ COMMAND" line is run and
#                       what it writes (both streams) must be the lines
#                       that follow it
#   LANG file=PATH      written to PATH (from the tree's top) where it stands
#   LANG no-run=REASON  not run, for a REASON of the table below
#   LANG needs=wine     run (or written) only with CMDCODE_DOC_WINE=1, as
#                       the Windows suite does (wine/windows_docs.sh); else
#                       not run, as no-run=wine
# Any other block is not a command (text, C++, CMake shown, not written). A
# shell block with neither runs nor says why it cannot, and a "$ " line
# outside a console block is a transcript that nothing would check: both
# fail the test.
. "$(dirname "$0")/../lib/consumer.sh"

# The reasons a shell block may give for not running here.
declare -A no_run_reasons=(
  [root]="installs system packages (the package names are checked)"
  [recursive]="runs the test suites this test is part of"
  [interactive]="waits for keys at a terminal"
  [long]="runs for many minutes (benchmarks, fuzzing)"
  [wine]="needs the MinGW-w64 builds and Wine: the Windows suite runs them"
  [windows]="runs on Windows only"
)

home="$work/home"
tree="$home/src/cmdcode"
mkdir -p "$tree" "$work/runtime" "$work/blocks"
chmod 700 "$work/runtime"
(cd "$source_root" && git ls-files -z --cached --others --exclude-standard |
  tar --null -T - --ignore-failed-read -cf - 2>/dev/null) | tar -C "$tree" -xf -

# A reader's session: a home of their own, no desktop (the clipboard is the
# file store, chosen so that the tool stays quiet about it), the build jobs
# bounded as every build of the tree's scripts is.
real_home=$HOME
export HOME="$home" XDG_RUNTIME_DIR="$work/runtime" CMDCODE_CLIPBOARD=file
export CMAKE_BUILD_PARALLEL_LEVEL="$build_jobs"
unset DISPLAY WAYLAND_DISPLAY PKG_CONFIG_PATH CMAKE_PREFIX_PATH MAKEFLAGS CMDCODE_ROOT
# Builds again and again of the same sources: ccache, when there is one,
# saves the time and changes nothing the commands show. Its cache is the
# one of the user running the test, not of the reader's new home, so that
# the next run finds what this one compiled.
if [ "${CMDCODE_CCACHE:-1}" != 0 ] && command -v ccache >/dev/null; then
  export CMAKE_CXX_COMPILER_LAUNCHER=ccache CMAKE_C_COMPILER_LAUNCHER=ccache
  export CCACHE_BASEDIR="$tree" CCACHE_NOHASHDIR=1
  export CCACHE_DIR="${CCACHE_DIR:-$(HOME=$real_home ccache -k cache_dir)}"
fi

# split_blocks PAGE: one file per fenced block, in order, under $work/blocks:
# N.info (the info string), N.line (where it starts), N.body.
split_blocks() {
  rm -f "$work"/blocks/*
  awk -v dir="$work/blocks" '
    !inside && /^```/ { inside = 1; n++; info = substr($0, 4)
                        print info > (dir "/" n ".info"); print NR > (dir "/" n ".line")
                        printf "" > (dir "/" n ".body"); next }
    inside && /^```$/ { inside = 0; close(dir "/" n ".body"); next }
    inside { print > (dir "/" n ".body") }
    END { if (inside) { print "unclosed block at the end" > "/dev/stderr"; exit 1 } }' "$1"
}

# transcript_check COMMAND EXPECTED: runs one command of a console block in
# the page's shell; `$?` in it is the status of the command before it.
# A command that fails is part of what a transcript shows (its status then
# shown by `echo $?`), so the page's `set -e` is off while it runs.
transcript_check() {
  local out
  set +e
  out=$( (exit "$transcript_status"); eval "$1" 2>&1)
  transcript_status=$?
  set -e
  if [ "$out" != "$2" ]; then
    # shellcheck disable=SC2154 # block_at: set by the page's script, which runs this
    echo "FAIL: '$1' at $block_at writes (- shown, + written):" >&2
    diff <(echo "$2") <(echo "$out") >&2 || true
    transcript_failures=$((transcript_failures + 1))
  fi
}

# page_script PAGE: the shell script that runs the page's blocks.
page_script() {
  local page=$1 n info line body language reason file command expected
  echo 'set -e'
  echo "trap 'echo \"FAIL: a command of the block at \$block_at failed\" >&2' ERR"
  echo 'transcript_failures=0 transcript_status=0'
  declare -f transcript_check
  # shellcheck disable=SC2012 # split_blocks names the files by number
  for n in $(ls "$work/blocks" | sed -n 's/\.info$//p' | sort -n); do
    info=$(cat "$work/blocks/$n.info")
    line=$(cat "$work/blocks/$n.line")
    body="$work/blocks/$n.body"
    language=${info%% *}
    printf 'block_at=%q\n' "$page:$line"
    if [[ " $info " == *" needs=wine "* ]] && [ "${CMDCODE_DOC_WINE:-0}" != 1 ]; then
      echo "$page:$line: not run: ${no_run_reasons[wine]}" >>"$work/not-run"
      continue
    fi
    case " $info " in
      *" no-run="*)
        reason=${info##*no-run=}
        reason=${reason%% *}
        [ -n "${no_run_reasons[$reason]:-}" ] ||
          fail "$page:$line: no-run=$reason is not a reason: $(printf '%s|' "${!no_run_reasons[@]}")"
        echo "$page:$line: not run: ${no_run_reasons[$reason]:-}" >>"$work/not-run"
        if [ "$reason" = root ]; then
          grep -o 'apt-get install.*' "$body" | tr ' ' '\n' | grep -v -e '^apt-get$' -e '^install$' -e '^-' >>"$work/packages"
        fi
        continue
        ;;
      *" file="*)
        file=${info##*file=}
        file=${file%% *}
        # shellcheck disable=SC2016 # expanded by the page's script
        printf 'mkdir -p "$(dirname %q)" && cp %q %q\n' "$file" "$body" "$file"
        continue
        ;;
    esac
    case $language in
      sh | bash | shell)
        ! grep -q '^\$ ' "$body" || fail "$page:$line: a transcript in a sh block: make it a console block"
        printf '. %q\n' "$body"
        echo "$page:$line" >>"$work/ran"
        cat "$body" >>"$work/ran-commands"
        ;;
      console)
        expected="" command="" lines=0
        while IFS= read -r text || [ -n "$text" ]; do
          if [ "${text#\$ }" != "$text" ]; then
            [ -z "$command" ] || printf 'transcript_check %q %q\n' "$command" "$expected"
            command=${text#\$ } expected="" lines=0
          elif [ -z "$command" ]; then
            fail "$page:$line: a console block that does not start with \"\$ \""
            break
          else
            [ "$lines" -eq 0 ] && expected=$text || expected+=$'\n'$text
            lines=$((lines + 1))
          fi
        done <"$body"
        [ -z "$command" ] || printf 'transcript_check %q %q\n' "$command" "$expected"
        echo "$page:$line" >>"$work/ran"
        grep '^\$ ' "$body" >>"$work/ran-commands"
        ;;
      bat | cmd | powershell | ps1 | zsh | fish)
        fail "$page:$line: a $language block that neither runs here nor says why (no-run=...)"
        ;;
      *)
        ! grep -q '^\$ ' "$body" || fail "$page:$line: a transcript in a $language block: make it a console block"
        ;;
    esac
  done
  echo 'trap - ERR'
  # shellcheck disable=SC2016 # expanded by the page's script
  echo '[ "$transcript_failures" -eq 0 ] || { echo "FAIL: $transcript_failures transcripts differ" >&2; exit 1; }'
}

for list in ran ran-commands not-run packages; do
  : >"$work/$list"
done
# CMDCODE_DOC_PAGES: some pages only (from the tree's top), when one is
# being written.
# The pages are named from the tree's top, whatever the test's folder is.
for page in ${CMDCODE_DOC_PAGES:-README.md $(cd "$tree" && echo docs/*.md)}; do
  split_blocks "$tree/$page" || die "$page: its blocks could not be read"
  page_script "$page" >"$work/page.sh"
  echo "--- $page"
  (cd "$tree" && bash "$work/page.sh") || fail "$page: its commands do not work as shown"
done

# The packages the pages tell root to install are packages this system knows.
if command -v apt-cache >/dev/null; then
  # shellcheck disable=SC2013 # package names are words; blank lines are none
  for package in $(sort -u "$work/packages"); do
    apt-cache show "$package" >/dev/null 2>&1 || fail "the pages install $package, which apt does not know"
  done
fi
[ -n "${CMDCODE_DOC_PAGES:-}" ] && finish
# What a newcomer pastes first is among what ran: the install recipes, the
# pkg-config line for the static library, the first run, the FetchContent
# project, the header made in a build by CMake and by make.
for command in 'cmake --install build/release --prefix' 'cmake --install build/release-shared --prefix' \
  'pkg-config --cflags --libs --static cmdcode' '| cmdcode$' 'cmdcode-vocab --header fixed.txt' \
  'cd ~/hello-fetch' 'cd ~/words$' '^\$ make'; do
  grep -q -- "$command" "$work/ran-commands" || fail "no command that ran has '$command'"
done

# The FetchContent project without cmdcode where it looks: one line saying
# where to put it, and no empty folder left behind to mislead the next run.
missing="$work/no-cmdcode"
if out=$(cmake -S "$home/hello-fetch" -B "$work/fetch-missing" -DCMDCODE_SOURCE="$missing" 2>&1); then
  fail "the FetchContent project configures without cmdcode"
else
  grep -q "No cmdcode in $missing" <<<"$out" || fail "no word of the missing sources: $out"
fi
[ ! -e "$missing" ] || fail "the FetchContent project made $missing"

echo "ran $(wc -l <"$work/ran") blocks; not run:"
cat "$work/not-run"
finish
