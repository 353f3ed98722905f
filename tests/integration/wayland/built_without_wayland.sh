# shellcheck shell=bash
# Configuring without libwayland-client stops and says what to install. A
# build configured with CMDCODE_WITH_WAYLAND=OFF: no libwayland-client
# linked, and in a Wayland session the tool reaches the clipboard through
# wl-clipboard's programs, or says once why it cannot when they are missing.
. "$(dirname "$0")/../lib/sway.sh"
source_dir=$(cd "$(dirname "$0")/../../.." && pwd)
build=$(build_folder "$1" without-wayland)

# Without libwayland-client (pkg-config finds none here), configuring stops
# and names the package and the option.
if PKG_CONFIG_LIBDIR=/nonexistent cmake -S "$source_dir" -B "$SWAY_DIR/missing" \
  -DCMDCODE_WITH_X11=OFF -DCMDCODE_BUILD_TESTS=OFF >"$SWAY_DIR/missing.log" 2>&1; then
  fail "configured without libwayland-client"
fi
{ grep -q "libwayland-dev" "$SWAY_DIR/missing.log" && grep -q "CMDCODE_WITH_WAYLAND=OFF" "$SWAY_DIR/missing.log"; } ||
  fail "configuring without libwayland-client says: $(grep -A3 'CMake Error' "$SWAY_DIR/missing.log")"
cmake -S "$source_dir" -B "$build" -DCMAKE_BUILD_TYPE=Release -DCMDCODE_WITH_WAYLAND=OFF \
  -DCMDCODE_BUILD_TESTS=OFF -DCMDCODE_BUILD_EXAMPLES=OFF -DCMDCODE_INSTALL=OFF \
  >"$SWAY_DIR/configure.log" 2>&1 || { cat "$SWAY_DIR/configure.log"; die "configure"; }
cmake --build "$build" --target cmdcode_tool -j 2 >"$SWAY_DIR/build.log" 2>&1 ||
  { tail -n 30 "$SWAY_DIR/build.log"; die "build"; }
ldd "$build/app/cmdcode" | grep -q wayland && fail "the tool links libwayland: $(ldd "$build/app/cmdcode" | grep wayland)"

sway_start
sway_install "$build/app/cmdcode"
paste() { as_sway timeout 5 wl-paste --no-newline 2>/dev/null; }

out=$(printf 'help\nquit\n' | as_sway timeout 20 "$bin/cmdcode" 2>"$SWAY_DIR/err"; echo "status=$?")
[ "$out" = "$(printf '>1886152040\n>1953068401\nstatus=0')" ] || fail "output $(printf '%q' "$out")"
[ -s "$SWAY_DIR/err" ] && fail "standard error: $(cat "$SWAY_DIR/err")"
[ "$(paste)" = 1953068401 ] || fail "through wl-copy: wl-paste gives '$(paste)'"

# Without the programs: the file store, and one line that says why.
out=$(printf 'help\nquit\n' | bare 20 "$bin/cmdcode" 2>"$SWAY_DIR/err"; echo "status=$?")
[ "$out" = "$(printf '>1886152040\n>1953068401\nstatus=0')" ] || fail "output $(printf '%q' "$out")"
{ [ "$(wc -l <"$SWAY_DIR/err")" -eq 1 ] &&
  grep -q "file store.*built without its own Wayland client.*wl-copy is missing" "$SWAY_DIR/err"; } ||
  fail "without wl-clipboard, standard error: $(cat "$SWAY_DIR/err")"
[ "$(paste)" = 1953068401 ] || fail "the file store's code reached the compositor: '$(paste)'"
finish
