// The clipboard on POSIX systems: the backend that chooseClipboard names for
// the session, and the terminal's clipboard besides it when the choice says
// so. Whichever it is, holding the clipboard open means holding the lock of
// the user's clipboard folder, so that two processes using this library, or
// two threads of one, exclude each other and the second one fails at once.
// A folder that cannot be had (refused, or impossible to make) stops only
// the backend that keeps its text there: a display or a terminal still takes
// the text, with the threads of this process still excluding each other.
#include <cstring>
#include <memory>

#include "platform/platform.hpp"
#include "platform/posix/clipboard/choice.hpp"
#include "platform/posix/clipboard/lock.hpp"

namespace cmdcode::platform {
namespace {

// What lives between openClipboard and closeClipboard, for the thread that
// holds the clipboard.
struct Held {
  ClipboardSession session;
  ClipboardChoice choice;
  std::unique_ptr<ClipboardBackend> backend;
  // An empty that a later put would make moot is carried out only at close,
  // before the lock is let go, so that replacing the text costs one program
  // run instead of two.
  bool emptyPending = false;
};

thread_local Held held;
// Why the thread's last operation failed.
thread_local std::string lastFailure;

bool failWith(std::string why) {
  lastFailure = std::move(why);
  return false;
}

bool isHeld() { return holdsClipboard(); }

}  // namespace

bool clipboardHasText() {
  lastFailure.clear();
  const ClipboardSession session = lookAtSession();
  const ClipboardChoice choice = chooseClipboard(session);
  if (!choice.usable) {
    return failWith(choice.reason);
  }
  const auto backend = makeClipboardBackend(choice.backend, session);
  if (backend->hasText()) {
    return true;
  }
  // A backend that knows more than that there is no text says so.
  const std::string why = backend->failure();
  return failWith(why.empty() ? "there is no text on " + backend->name() : why);
}

bool openClipboard() {
  if (isHeld()) {
    return true;
  }
  lastFailure.clear();
  const ClipboardHold hold = acquireClipboard();
  if (hold.result == ClipboardHold::Result::busy) {
    return failWith("another program or thread of this user holds the clipboard: try again");
  }
  ClipboardSession session = lookAtSession();
  ClipboardChoice choice = chooseClipboard(session);
  auto backend = makeClipboardBackend(choice.backend, session);
  if (hold.result == ClipboardHold::Result::noFolder && backend->needsFolder()) {
    if (!(choice.standIn && choice.terminalMirror)) {
      releaseClipboard();
      return failWith(clipboardFolderRefusal());
    }
    // The terminal alone, then.
    backend = makeTerminalClipboard(choice, session);
    choice.terminalMirror = false;
  }
  backend->useFolder(hold.folder);
  held = Held{std::move(session), std::move(choice), std::move(backend), false};
  return true;
}

void closeClipboard() {
  if (!isHeld()) {
    held = Held{};  // a folder lost meanwhile let go of the clipboard already
    return;
  }
  if (held.emptyPending && held.choice.usable && !held.backend->clear()) {
    lastFailure = held.backend->failure();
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
  if (!isHeld()) {
    return false;  // openClipboard said why
  }
  if (length < 0 || (bytes == nullptr && length > 0)) {
    return failWith("the text's bytes cannot be read");
  }
  if (!held.choice.usable) {
    return failWith(held.choice.reason);
  }
  const auto size = static_cast<std::size_t>(length);
  const std::string_view text(bytes, size == 0 ? 0 : ::strnlen(bytes, size));
  if (held.choice.terminalMirror) {
    // A terminal that ignores it tells nothing.
    makeTerminalClipboard(held.choice, held.session)->writeText(text);
  }
  bool put = held.backend->writeText(text);
  if (!isHeld()) {
    return failWith(held.backend->failure());  // its folder went, and the clipboard with it
  }
  std::string why = put ? "" : held.backend->failure();
  // A Wayland side that did not take the text: X11 (XWayland) may.
  if (!put && held.choice.fallback) {
    const auto fallback = makeClipboardBackend(*held.choice.fallback, held.session);
    put = fallback->writeText(text);
    if (!put) {
      why += "; nor did " + fallback->name() + ": " + fallback->failure();
    }
  }
  // A display that could not be reached, in a session whose terminal can
  // take the text: the terminal is the clipboard of last resort. The caller
  // still hears that the display did not take it, and where the text went,
  // as far as that is known.
  if (!put && !held.choice.terminalMirror && held.choice.terminalLastResort) {
    const auto terminal = makeTerminalClipboard(held.choice, held.session);
    why += terminal->writeText(text)
               ? "; it was sent to " + terminal->name()
               : "; nor could it be sent to " + terminal->name() + ": " + terminal->failure();
  }
  // A display that did not take the text could not be emptied either, and
  // may have taken its whole time bound to show it: the empty is given up
  // with the text. The file store can still be emptied when writing failed.
  if (put || !held.backend->needsFolder()) {
    held.emptyPending = false;
  }
  return put || failWith(why);
}

bool readClipboardText(std::string& text) {
  if (!isHeld()) {
    return false;
  }
  if (held.emptyPending) {
    return failWith("the clipboard has just been emptied");
  }
  if (!held.choice.usable) {
    return failWith(held.choice.reason);
  }
  return held.backend->readText(text) || failWith(held.backend->failure());
}

std::string clipboardFailure() { return lastFailure; }

}  // namespace cmdcode::platform
