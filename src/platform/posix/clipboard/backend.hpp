// Where the POSIX clipboard keeps its text: one backend per kind of
// clipboard, each in files of its own, all behind this interface.
//
// A new backend plugs in with a folder of its own, which implements
// ClipboardBackend and the rules saying in which sessions it is chosen
// (their shared pieces are in choice_rules.hpp), a BackendName for it
// (backends.hpp) and its row in the table of backends (backends.cpp): its
// CMDCODE_CLIPBOARD value, whether the build has it, its rules and how it
// is made. Nothing else changes: the choice, the look at the session, the
// operations and clipboardReach all go through the table. A session fact
// that no backend looked at before (an environment variable, a program) is
// the exception: it needs its field in ClipboardSession and its look in
// lookAtSession (session.cpp).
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
