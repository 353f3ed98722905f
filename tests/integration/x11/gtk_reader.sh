# shellcheck shell=bash
# A GTK 3 program pastes what the library puts on CLIPBOARD: the text itself
# by whichever target GTK asks for, never bytes it takes for other
# characters (UTF-8 served as STRING, which GTK reads as Latin-1), and
# TARGETS as GTK reads it lists what is served.
. "$(dirname "$0")/../lib/xvfb.sh"
helpers="$1/tests"
reader="$(dirname "$0")/../../helpers/gtk/gtk_clipboard_read.py"
# Debian's Python, which has GTK's bindings, whatever python3 is first on PATH.
python=/usr/bin/python3
"$python" -c 'import gi; gi.require_version("Gtk", "3.0")' 2>/dev/null ||
  die "GTK 3 for Python is missing (Debian: python3-gi gir1.2-gtk-3.0)"
export NO_AT_BRIDGE=1  # no accessibility bus to look for
xvfb_start

gtk_read() { timeout 20 "$python" "$reader" "$1" 2>/dev/null; }

# pastes NAME TEXT TARGET...: TEXT (UTF-8) set with the library; GTK pastes
# it, reads it whole as each TARGET, and as the other text targets reads
# nothing.
pastes() {
  local name=$1 text=$2 target out
  shift 2
  printf %s "$text" | timeout 10 "$helpers/clipboard_set" || fail "$name: clipboardSetText gave false"
  out=$(gtk_read text; echo ".$?")
  [ "$out" = "$text.0" ] || fail "$name: GTK pastes $(printf '%q' "$out")"
  for target in UTF8_STRING 'text/plain;charset=utf-8' STRING TEXT text/plain; do
    out=$(gtk_read "$target"; echo ".$?")
    if printf '%s\n' "$@" | grep -qxF "$target"; then
      [ "$out" = "$text.0" ] || fail "$name: as $target GTK reads $(printf '%q' "$out")"
    else
      [ "$out" = ".1" ] || fail "$name: as $target, which it is not offered as, GTK reads $(printf '%q' "$out")"
    fi
  done
  out=$(gtk_read targets | sort)
  [ "$out" = "$(printf '%s\n' TARGETS TIMESTAMP "$@" | sort)" ] ||
    fail "$name: GTK reads the TARGETS $(printf '%q' "$out")"
}
pastes "7-bit" 'plain text, 7-bit ~' UTF8_STRING 'text/plain;charset=utf-8' STRING TEXT text/plain
pastes "UTF-8" 'déjà vu, 日本語 ✓' UTF8_STRING 'text/plain;charset=utf-8'
finish
