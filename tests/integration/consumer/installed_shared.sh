# shellcheck shell=bash
# A shared cmdcode installed in a prefix, used through find_package and
# pkg-config; it exports its public API and nothing else.
. "$(dirname "$0")/../lib/consumer.sh"
consumer_installed_checks shared
library=$(find "$work/prefix" -name 'libcmdcode.so' | head -n 1)
if [ -z "$library" ]; then
  fail "no shared library installed"
else
  [ "$(readlink "$library")" = "libcmdcode.so.${version%%.*}" ] ||
    fail "libcmdcode.so points to $(readlink "$library"), not the major version's name"
  [ -e "$library.$version" ] || fail "no libcmdcode.so.$version"
  # Every kind of defined symbol: the standard library's template code and
  # static data come as weak (W, V) and unique (u) ones.
  exported=$(nm -DC --defined-only "$library" | awk '{ $1 = $2 = ""; print }')
  echo "$exported" | grep -q 'cmdcode::console$' || fail "console is not exported"
  echo "$exported" | grep -q 'cmdcode::commandCode(char\*)' || fail "commandCode is not exported"
  hidden=$(echo "$exported" | outside_public_api)
  [ -z "$hidden" ] || fail "exported beside the public API: $hidden"
  ldd "$work/find-package/consumer" | grep -q "$(dirname "$library")/libcmdcode.so.${version%%.*}" ||
    fail "the find_package build does not use the installed shared library"
fi
finish
