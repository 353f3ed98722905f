// What the tool tells a person whose codes cannot be pasted: the clipboard
// that was tried, and what would give them one. Follows the choice that
// chooseBackend makes in clipboard.cpp.
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/platform.hpp"
#include "platform/posix/clipboard_programs.hpp"
#include "platform/posix/clipboard_terminal.hpp"
#include "platform/posix/x11_clipboard.hpp"

namespace cmdcode::platform {
namespace {

// An empty value counts as unset.
bool isSet(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && value[0] != '\0';
}

// "the Wayland clipboard of WAYLAND_DISPLAY=wayland-0"
std::string desktop(const char* kind, const char* display) {
  // Both a missing and an empty variable show as "(unset)".
  const char* value = std::getenv(display);
  std::string text = std::string("the ") + kind + " clipboard of " + display + "=";
  return text + (value != nullptr && value[0] != '\0' ? value : "(unset)");
}

std::string wayland() { return desktop("Wayland", "WAYLAND_DISPLAY") + " through wl-copy"; }
std::string x11Clipboard() { return desktop("X11", "DISPLAY"); }

constexpr char kNoWlCopy[] = "wl-copy is missing: install wl-clipboard";
constexpr char kNoX11[] =
    "this cmdcode was built without X11 (rebuild it with libxcb, or use Wayland)";

// Says which clipboard would be used and whether it can be pasted from. A forced choice comes
// first, then Wayland, X11 and the terminal in that order. For example, with nothing forced,
// WAYLAND_DISPLAY set but wl-copy missing, DISPLAY set and X11 built, the X11 clipboard is
// described and true is returned.
bool describeBackend(std::string& description) {
  const char* forced = std::getenv("CMDCODE_CLIPBOARD");
  const std::string_view choice = forced != nullptr ? forced : "";
  // Looked up before the choice is read, so the search runs even when the file store is forced.
  const bool haveWlCopy = findClipboardProgram(ClipboardTool::wayland).has_value();
  if (choice == "file") {
    description = "the file store (CMDCODE_CLIPBOARD=file)";
    return true;
  }
  // A forced display is described even when it cannot be reached, with the reason added, and the
  // result is then false. Any other forced value falls through to the automatic choice.
  if (choice == "wayland" || choice == "x11") {
    const bool found = choice == "wayland" ? haveWlCopy : x11::available();
    description = choice == "wayland" ? wayland() : x11Clipboard();
    if (!found) {
      description += ", but ";
      description += choice == "wayland" ? kNoWlCopy : kNoX11;
    }
    return found;
  }
  if (isSet("WAYLAND_DISPLAY") && haveWlCopy) {
    description = wayland();
    return true;
  }
  if (isSet("DISPLAY") && x11::available()) {
    description = x11Clipboard();
    return true;
  }
  if (terminalClipboardWanted(true)) {
    description = "the terminal's clipboard through OSC 52, and the file store";
    return true;
  }
  // Nothing pasteable was found. The reason names the first display that is set, with Wayland
  // ahead of X11.
  description = "the file store, which only programs of this library read: ";
  if (isSet("WAYLAND_DISPLAY")) {
    description += kNoWlCopy;
  } else if (isSet("DISPLAY")) {
    description += kNoX11;
  } else {
    description += "no display (set DISPLAY or WAYLAND_DISPLAY)";
  }
  return false;
}

}  // namespace

bool describeClipboard(std::string& description) {
  const bool pasteable = describeBackend(description);
  // Forced on, the terminal is reached besides whatever else.
  const bool terminalToo = terminalClipboardWanted(false);
  // Skips the addition when the description already names OSC 52, so the terminal is not mentioned
  // twice.
  if (terminalToo && description.find("OSC 52") == std::string::npos) {
    description += ", and the terminal's clipboard through OSC 52";
  }
  // Pasteable when the chosen backend is, or when the terminal is reached anyway.
  return pasteable || terminalToo;
}

}  // namespace cmdcode::platform
