"""Reads CLIPBOARD as a GTK 3 program does, for the X11 and Wayland tests.

    gtk_clipboard_read.py [--window] WHAT

    --window                        first shows a window and waits until the
                                    compositor has told it the selection: a
                                    Wayland compositor tells it only to the
                                    client that has the focus
    gtk_clipboard_read.py text      the text GTK pastes (wait_for_text)
    gtk_clipboard_read.py targets   the targets the owner lists, one a line
    gtk_clipboard_read.py TARGET    the text GTK makes of the owner's answer
                                    for TARGET (its conversion of STRING from
                                    Latin-1 included)

Writes what it got as UTF-8; exit status 1 when the owner gave nothing.
"""
import sys

import gi

gi.require_version("Gtk", "3.0")
gi.require_version("Gdk", "3.0")
from gi.repository import Gdk, GLib, Gtk  # noqa: E402


def show_window(seconds):
    """Shows a window, which the compositor focuses, and runs GTK's loop until
    the compositor has told it the selection (or that there is none)."""
    window = Gtk.Window(title="cmdcode clipboard reader")
    window.set_default_size(100, 100)
    told = []
    clipboard = Gtk.Clipboard.get(Gdk.SELECTION_CLIPBOARD)
    clipboard.connect("owner-change", lambda *_: (told.append(True), Gtk.main_quit()))
    window.connect("map-event", lambda *_: GLib.timeout_add_seconds(seconds, Gtk.main_quit))
    window.show_all()
    Gtk.main()
    return window, bool(told)


def main(arguments):
    if arguments[0] == "--window":
        # Kept until the end: the selection is read while the window shows.
        window, told = show_window(3)  # noqa: F841
        arguments = arguments[1:]
    what = arguments[0]
    clipboard = Gtk.Clipboard.get(Gdk.SELECTION_CLIPBOARD)
    if what == "text":
        got = clipboard.wait_for_text()
    elif what == "targets":
        ok, atoms = clipboard.wait_for_targets()
        got = "".join(atom.name() + "\n" for atom in atoms) if ok else None
    else:
        data = clipboard.wait_for_contents(Gdk.Atom.intern(what, False))
        got = data.get_text() if data is not None and data.get_length() >= 0 else None
    if got is None:
        return 1
    sys.stdout.buffer.write(got.encode("utf-8"))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
