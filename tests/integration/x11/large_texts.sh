# shellcheck shell=bash
# Large texts published by the library: up to 4,000,000 bytes (the most xsel
# takes from one property; the X server takes 16 MiB requests with
# BIG-REQUESTS) the answer is one property, which every reader takes,
# bridges that mishandle INCR included; only beyond it does the text go by
# INCR. Both are read whole by xclip, xsel, a GTK 3 and a Qt 5 program.
. "$(dirname "$0")/../lib/xvfb.sh"
helpers="$1/tests"
gtk_reader="$(dirname "$0")/../../helpers/gtk/gtk_clipboard_read.py"
qt_reader="$(dirname "$0")/../../helpers/qt/qt_clipboard_read.py"
# Debian's Python, which has GTK's and Qt's bindings, whatever python3 is
# first on PATH.
python=/usr/bin/python3
"$python" -c 'import gi; gi.require_version("Gtk", "3.0")' 2>/dev/null ||
  die "GTK 3 for Python is missing (Debian: python3-gi gir1.2-gtk-3.0)"
"$python" -c 'import PyQt5.QtWidgets' 2>/dev/null || die "Qt 5 for Python is missing (Debian: python3-pyqt5)"
export NO_AT_BRIDGE=1 QT_QPA_PLATFORM=xcb
xvfb_start

# text SIZE FILE: SIZE bytes of lines of base64, in FILE.
text() { head -c $(($1 * 3 / 4)) /dev/urandom | base64 -w 76 | head -c "$1" >"$2"; }

# whole_by_all NAME FILE FORM: the text of FILE, set by the library, is
# answered as FORM and read whole by every reader.
whole_by_all() {
  local form
  timeout 20 "$helpers/clipboard_set" <"$2" || fail "$1: clipboardSetText gave false"
  form=$(timeout 30 "$helpers/x11_hostile_client" answer-form)
  [ "$form" = "$3" ] || fail "$1: the answer came as $form"
  timeout 30 xclip -selection clipboard -out | cmp -s - "$2" || fail "$1: xclip reads another text"
  timeout 30 xsel --clipboard --output | cmp -s - "$2" || fail "$1: xsel reads another text"
  timeout 30 "$python" "$gtk_reader" text 2>/dev/null | cmp -s - "$2" || fail "$1: GTK reads another text"
  timeout 30 "$python" "$qt_reader" 2>/dev/null | cmp -s - "$2" || fail "$1: Qt reads another text"
  timeout 30 "$helpers/clipboard_get" | cmp -s - "$2" || fail "$1: the library reads another text"
}
text 4000000 "$X11_RUNTIME/whole"
whole_by_all "4,000,000 bytes" "$X11_RUNTIME/whole" "whole 4000000"
text $((4 << 20)) "$X11_RUNTIME/pieces"
whole_by_all "4 MiB" "$X11_RUNTIME/pieces" INCR
finish
