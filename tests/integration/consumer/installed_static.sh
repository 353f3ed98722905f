# shellcheck shell=bash
# A static cmdcode installed in a prefix, used through find_package and
# pkg-config.
. "$(dirname "$0")/../lib/consumer.sh"
consumer_installed_checks static
ls "$work/prefix"/lib*/libcmdcode.a >/dev/null 2>&1 || fail "no static library installed"
[ -z "$(find "$work/prefix" -name 'libcmdcode.so*')" ] || fail "a shared library was installed"
finish
