# shellcheck shell=bash
# The Windows build with cmdcode as a DLL: what the DLL exports, the tool
# that imports it, and a program built against the installed DLL through
# find_package, run under Wine.
. "$(dirname "$0")/../lib/consumer.sh"
. "$(dirname "$0")/lib/wine.sh" "$1"
wine_use_prefix
dll_build="$WINDOWS_BUILD-shared"
objdump=x86_64-w64-mingw32-objdump
toolchain="$source_root/cmake/toolchains/mingw-x86_64.cmake"

if [ ! -f "$dll_build/src/libcmdcode.dll" ]; then
  skip_test "no DLL in $dll_build: build it with cmake --preset mingw-x86_64-shared && cmake --build --preset mingw-x86_64-shared"
fi

# The export table names the public API and nothing else.
exported=$("$objdump" -p "$dll_build/src/libcmdcode.dll" |
  sed -n '/\[Ordinal\/Name Pointer\] Table/,/^$/s/^[[:space:]]*\[ *[0-9]*\] //p' | c++filt)
echo "$exported" | grep -qx 'cmdcode::console' || fail "console is not exported"
echo "$exported" | grep -q '^cmdcode::commandCode(char\*)' || fail "commandCode is not exported"
hidden=$(echo "$exported" | outside_public_api)
[ -z "$hidden" ] || fail "exported beside the public API: $hidden"

"$objdump" -p "$dll_build/app/cmdcode.exe" | grep -q 'DLL Name: libcmdcode.dll' ||
  fail "the tool does not import libcmdcode.dll"
out=$(printf 'help\nquit\n' | timeout 30 "$WINE" "$dll_build/app/cmdcode.exe"; echo "|$?")
[ "$out" = $'>1886152040\n>1953068401\n|0' ] || fail "tool with the DLL: $(printf '%q' "$out")"

# Installed: the DLL beside the programs, the import library and the package
# files under lib/. The user's program is linked statically to the
# toolchain's own libraries, as cmdcode's programs are, to run on a bare
# Windows.
prefix="$work/prefix"
if quietly "install" cmake --install "$dll_build" --prefix "$prefix"; then
  for file in bin/libcmdcode.dll bin/cmdcode.exe lib/libcmdcode.dll.a lib/cmake/cmdcode/cmdcodeConfig.cmake; do
    [ -f "$prefix/$file" ] || fail "not installed: $file"
  done
  build="$work/find-package"
  consumer_configure "$build" "$consumers/find_package" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -Dcmdcode_DIR="$prefix/lib/cmake/cmdcode" -DCMAKE_EXE_LINKER_FLAGS="-static -static-libgcc -static-libstdc++" &&
    consumer_build "$build" &&
    WINEPATH="Z:${prefix//\//\\}\\bin" consumer_check "find_package, DLL" \
      "$WINE" "$build/consumer.exe"
fi
finish
