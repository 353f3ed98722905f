"""Reads CLIPBOARD as a Qt 5 program pastes it, for the X11 tests.

    qt_clipboard_read.py

Writes the text Qt pastes as UTF-8; exit status 1 when it got none.
"""
import sys

from PyQt5.QtWidgets import QApplication


def main():
    application = QApplication(sys.argv[:1])
    text = application.clipboard().text()
    if not text:
        return 1
    sys.stdout.buffer.write(text.encode("utf-8"))
    sys.stdout.flush()
    return 0


if __name__ == "__main__":
    sys.exit(main())
