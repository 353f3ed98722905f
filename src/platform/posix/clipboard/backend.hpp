// Where the POSIX clipboard keeps its text: one backend per kind of
// clipboard, each in files of its own, all behind this interface.
//
// A new backend plugs in with its own files, which implement
// ClipboardBackend, and one line in chooseClipboard (choice.cpp)
// that says in which sessions it is chosen; makeClipboardBackend, next to
// it, builds it from its name. Nothing else changes: the operations and
// clipboardReach both go through the choice.
//
// A backend is made afresh for each operation and is used by the thread
// that holds the clipboard alone. Internal to the library.
#pragma once

#include <string>
#include <string_view>

namespace cmdcode::platform {

class ClipboardBackend {
 public:
  virtual ~ClipboardBackend() = default;

  // The clipboard, for a person: "the X11 clipboard of DISPLAY=:0".
  virtual std::string name() const = 0;

  // Whether the clipboard offers a text. Asked without holding the
  // clipboard, so it must hold nothing itself.
  virtual bool hasText() = 0;
  // The clipboard's text up to its first NUL.
  virtual bool readText(std::string& text) = 0;
  // Makes `text` (which holds no NUL) the clipboard's text.
  virtual bool writeText(std::string_view text) = 0;
  // Leaves the clipboard without a text.
  virtual bool clear() = 0;

  // After a call that failed: what went wrong and, when something would
  // mend it, what, for a person; values from the environment escaped.
  virtual std::string failure() const = 0;

  // Whether it keeps its text in the clipboard folder, and so cannot work
  // without one.
  virtual bool needsFolder() const { return false; }
  // The folder's descriptor, for the backends that need it; given before
  // every call.
  virtual void useFolder(int /*folder*/) {}
};

}  // namespace cmdcode::platform
