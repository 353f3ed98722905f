// The clipboard on POSIX systems: the desktop's own (X11 through the
// library's own connection, Wayland through its programs), or the file
// store. Whichever it is, holding the clipboard open means holding the lock
// of the user's clipboard folder, so that two processes using this library,
// or two threads of one, exclude each other and the second one fails at once.
#include <cstdlib>
#include <cstring>

#include "platform/platform.hpp"
#include "platform/posix/clipboard_folder.hpp"
#include "platform/posix/clipboard_lock.hpp"
#include "platform/posix/clipboard_programs.hpp"
#include "platform/posix/clipboard_store.hpp"
#include "platform/posix/clipboard_terminal.hpp"
#include "platform/posix/x11_clipboard.hpp"

namespace cmdcode::platform {
namespace {

// Where the text goes. A forced backend that this system lacks (a program
// not installed, a build without X11) leaves the clipboard unusable: every
// operation then fails.
struct Backend {
  bool fileStore = false;
  std::optional<ClipboardProgram> program;
  // The file store stands in for a desktop clipboard that could not be had.
  bool standIn = false;
  // The X server, through the library's own connection.
  bool x11 = false;
};

bool isSet(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && value[0] != '\0';
}

// CMDCODE_CLIPBOARD=wayland|x11|file forces a backend; any other value is
// ignored. Otherwise the session's display decides: Wayland when its
// programs are installed, else X11 (XWayland serves it too), and a session
// with neither uses the file store.
Backend chooseBackend() {
  const char* forced = std::getenv("CMDCODE_CLIPBOARD");
  const std::string_view choice = forced != nullptr ? forced : "";
  if (choice == "file") {
    return {true, std::nullopt};
  }
  if (choice == "wayland") {
    return {false, findClipboardProgram(ClipboardTool::wayland)};
  }
  if (choice == "x11") {
    return {false, std::nullopt, false, x11::available()};
  }
  if (isSet("WAYLAND_DISPLAY")) {
    if (auto wayland = findClipboardProgram(ClipboardTool::wayland)) {
      return {false, wayland};
    }
  }
  if (isSet("DISPLAY") && x11::available()) {
    return {false, std::nullopt, false, true};
  }
  return {true, std::nullopt, true};
}

// What lives between openClipboard and closeClipboard. Only the thread that
// holds the clipboard touches it, and the clipboard lock hands it from one
// holder to the next.
struct Held {
  int folder = -1;
  Backend backend;
  // Each text set also goes to the terminal's clipboard.
  bool terminal = false;
  // An empty that a later put would make moot is carried out only at close,
  // so that replacing the text costs one program run instead of two.
  bool emptyPending = false;
};

Held held;

bool isHeld() { return holdsClipboard(); }

// After a file-store operation failed: when the folder was removed under
// the process (a clean-up of /tmp, the end of a login session), the
// clipboard moves to a new one, where the operation is tried again.
enum class Moved { no, yes, lost };

Moved moveIfFolderGone() {
  if (!clipboardFolderRemoved(held.folder)) {
    return Moved::no;
  }
  const int folder = reacquireClipboard();
  if (folder < 0) {
    return Moved::lost;  // no longer held: `held` is not this thread's now
  }
  held.folder = folder;
  return Moved::yes;
}

void clear(const Backend& backend, int folder) {
  if (backend.fileStore) {
    storeClear(folder);
  } else if (backend.x11) {
    x11::releaseSelection();
  } else if (backend.program) {
    programClear(*backend.program);
  }
}

}  // namespace

bool clipboardHasText() {
  const Backend backend = chooseBackend();
  if (backend.x11) {
    return x11::selectionOffersText();
  }
  if (backend.program) {
    return programHasText(*backend.program);
  }
  return backend.fileStore && lookIntoClipboardFolder(storeHasText);
}

bool openClipboard() {
  if (isHeld()) {
    return true;
  }
  const int folder = acquireClipboard();
  if (folder < 0) {
    return false;
  }
  Backend backend = chooseBackend();
  const bool terminal = terminalClipboardWanted(backend.standIn);
  held = Held{folder, std::move(backend), terminal, false};
  return true;
}

void closeClipboard() {
  if (!isHeld()) {
    return;
  }
  if (held.emptyPending) {
    clear(held.backend, held.folder);
  }
  held = Held{};
  releaseClipboard();
}

void emptyClipboard() {
  if (isHeld()) {
    held.emptyPending = true;
  }
}

bool putClipboardText(const char* bytes, std::int32_t length) {
  if (!isHeld() || length < 0 || (bytes == nullptr && length > 0)) {
    return false;
  }
  const auto size = static_cast<std::size_t>(length);
  const std::string_view text(bytes, size == 0 ? 0 : ::strnlen(bytes, size));
  if (held.terminal) {
    sendToTerminalClipboard(text);  // a terminal that ignores it tells nothing
  }
  bool put = false;
  if (held.backend.fileStore) {
    put = storeWriteText(held.folder, text);
    if (!put) {
      const Moved moved = moveIfFolderGone();
      if (moved == Moved::lost) {
        return false;
      }
      put = moved == Moved::yes && storeWriteText(held.folder, text);
    }
  } else if (held.backend.x11) {
    put = x11::publishText(text);
  } else if (held.backend.program) {
    put = programWriteText(*held.backend.program, text);
  }
  // A display that could not be reached, in a session whose terminal can
  // take the text: the terminal is the clipboard of last resort. The caller
  // still hears that the display did not take it.
  if (!put && !held.terminal && !held.backend.fileStore && terminalClipboardWanted(true)) {
    sendToTerminalClipboard(text);
  }
  // A display that did not take the text could not be emptied either, and
  // may have taken its whole time bound to show it: the empty is given up
  // with the text. The file store can still be emptied when writing failed.
  if (put || !held.backend.fileStore) {
    held.emptyPending = false;
  }
  return put;
}

bool readClipboardText(std::string& text) {
  if (!isHeld() || held.emptyPending) {
    return false;
  }
  if (held.backend.fileStore) {
    if (storeReadText(held.folder, text)) {
      return true;
    }
    return moveIfFolderGone() == Moved::yes && storeReadText(held.folder, text);
  }
  if (held.backend.x11) {
    return x11::readSelectionText(text);
  }
  return held.backend.program && programReadText(*held.backend.program, text);
}

}  // namespace cmdcode::platform
