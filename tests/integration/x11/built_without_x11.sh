# shellcheck shell=bash
# A build configured with CMDCODE_WITH_X11=OFF: no libxcb linked, and on an
# X11 desktop the tool keeps working on the file store and says once why its
# codes cannot be pasted in other programs.
. "$(dirname "$0")/../lib/xvfb.sh"
source_dir=$(cd "$(dirname "$0")/../../.." && pwd)
build=$(build_folder "$1" without-x11)
cmake -S "$source_dir" -B "$build" -DCMAKE_BUILD_TYPE=Release -DCMDCODE_WITH_X11=OFF \
  -DCMDCODE_BUILD_TESTS=OFF -DCMDCODE_BUILD_EXAMPLES=OFF -DCMDCODE_INSTALL=OFF \
  >"$X11_RUNTIME/configure.log" 2>&1 || { cat "$X11_RUNTIME/configure.log"; fail "configure"; }
cmake --build "$build" --target cmdcode_tool -j 2 >"$X11_RUNTIME/build.log" 2>&1 ||
  { tail -n 30 "$X11_RUNTIME/build.log"; fail "build"; }
tool="$build/app/cmdcode"
ldd "$tool" | grep -q xcb && fail "the tool links libxcb: $(ldd "$tool" | grep xcb)"

xvfb_start
x11_clipboard_set "before" || fail "xclip could not set the text"
# run NAME STDERR_PATTERN [VARIABLE=VALUE...]
run() {
  local name=$1 pattern=$2 out
  shift 2
  out=$(printf 'help\nquit\n' | timeout 10 env "$@" "$tool" 2>"$X11_RUNTIME/err"; echo "status=$?")
  [ "$out" = "$(printf '>1886152040\n>1953068401\nstatus=0')" ] || fail "$name: $(printf '%q' "$out")"
  { [ "$(wc -l <"$X11_RUNTIME/err")" -eq 1 ] && grep -Eq "$pattern" "$X11_RUNTIME/err"; } ||
    fail "$name: standard error $(cat "$X11_RUNTIME/err")"
  [ "$(x11_clipboard)" = before ] || fail "$name: the X11 clipboard changed to '$(x11_clipboard)'"
}
run "X11 desktop" "cannot be pasted from the file store.*built without X11"
run "X11 forced" "could not be put on the X11 clipboard.*built without X11" CMDCODE_CLIPBOARD=x11
finish
