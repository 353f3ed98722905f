# shellcheck shell=bash
# The fuzz targets of the line editor and the key decoder, built for Windows
# without libFuzzer, run over their seed corpora: the checks each target
# makes of the portable editing code hold in the Windows build as well.
. "$(dirname "$0")/../lib/common.sh"
. "$(dirname "$0")/lib/wine.sh" "$1"
corpora=$(cd "$(dirname "$0")/../../../fuzz/corpus" && pwd)
wine_use_prefix

for target in keys_fuzz line_editor_fuzz; do
  program="$WINDOWS_BUILD/tests/${target}_replay.exe"
  if [ ! -x "$program" ]; then
    fail "no $program: build the Windows build again (scripts/build.sh mingw-x86_64)"
    continue
  fi
  log="$work/$target.log"
  seeds=$(find "$corpora/$target" -maxdepth 1 -type f | wc -l)
  # Wine reaches the tree through its drive Z:, the root of the file system.
  if ! timeout 120 "$WINE" "$program" "Z:$corpora/$target" >"$log" 2>&1; then
    cat "$log"
    fail "$target failed on the input named last above"
  elif ! grep -qx "$seeds inputs" <(tr -d '\r' <"$log"); then
    cat "$log"
    fail "$target did not run all $seeds seeds of fuzz/corpus/$target"
  else
    echo "$target: $seeds seeds"
  fi
done
finish
