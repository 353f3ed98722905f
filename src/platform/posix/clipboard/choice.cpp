// The order of preference: a backend asked for with CMDCODE_CLIPBOARD; else
// the session's display (in a Wayland session the library's own client when
// the compositor offers a data-control protocol, else X11 through XWayland,
// else wl-clipboard's programs); else the file store, which the terminal's
// clipboard (OSC 52) joins in a remote session or in tmux.
#include "platform/posix/clipboard/choice.hpp"

#include "platform/posix/clipboard/store.hpp"
#include "platform/posix/clipboard/wayland/backend.hpp"
#include "platform/posix/clipboard/wl_clipboard/programs.hpp"
#include "platform/posix/clipboard/x11/backend.hpp"
#include "platform/posix/environment.hpp"

namespace cmdcode::platform {
namespace {

constexpr char kNoWlCopy[] = "wl-copy is missing: install wl-clipboard";
constexpr char kNoWaylandClient[] =
    "this cmdcode was built without its own Wayland client (rebuild it with libwayland-client)";
constexpr char kNoX11[] =
    "this cmdcode was built without X11 (rebuild it with libxcb, or use Wayland)";

std::string setting(const char* name, const std::string& value) {
  return std::string(name) + "=" + escaped(value);
}

bool hasWaylandPrograms(const ClipboardSession& session) {
  return !session.wlCopy.empty() && !session.wlPaste.empty();
}

// No desktop clipboard: the file store, and the terminal when the session
// has one that reaches the user. `why` says why there is no desktop.
ClipboardChoice standIn(const ClipboardSession& session, bool terminalWanted, std::string why) {
  ClipboardChoice choice;
  choice.backend = BackendName::fileStore;
  choice.standIn = true;
  if (terminalWanted && session.terminal) {
    choice.terminalMirror = true;
    choice.pasteable = true;
  } else if (terminalWanted && session.remote) {
    choice.reason = "there is no terminal to send it through (OSC 52): run ssh with -t";
  } else if (terminalWanted) {
    choice.reason = "there is no terminal to send it through (OSC 52)";
  } else {
    choice.reason = std::move(why);
  }
  return choice;
}

ClipboardChoice desktop(BackendName backend) {
  ClipboardChoice choice;
  choice.backend = backend;
  choice.pasteable = true;
  return choice;
}

// Why the library's own Wayland client cannot serve the session, or "" when
// it can (or may: a compositor that did not say in time is tried).
std::string whyNotNative(const ClipboardSession& session) {
  if (!session.waylandBuilt) {
    return kNoWaylandClient;
  }
  if (!session.waylandAnswers) {
    return setting("WAYLAND_DISPLAY", session.waylandDisplay) + " names no compositor that answers";
  }
  if (session.dataControl == ClipboardSession::DataControl::notOffered) {
    return "the compositor of " + setting("WAYLAND_DISPLAY", session.waylandDisplay) +
           " offers no data-control protocol";
  }
  return "";
}

// A Wayland session: the library's own client; else X11, which XWayland
// serves; else wl-clipboard's programs.
ClipboardChoice automaticWayland(const ClipboardSession& session, bool terminalWanted) {
  const bool programs = hasWaylandPrograms(session);
  const bool x11 = !session.display.empty() && session.x11Built;
  const std::string notNative = whyNotNative(session);
  if (notNative.empty()) {
    ClipboardChoice choice = desktop(BackendName::wayland);
    if (x11) {
      choice.fallback = BackendName::x11;
    }
    return choice;
  }
  if (x11) {
    ClipboardChoice choice = desktop(BackendName::x11);
    choice.reason = notNative;
    return choice;
  }
  if (programs && session.waylandAnswers) {
    ClipboardChoice choice = desktop(BackendName::waylandPrograms);
    choice.reason = notNative;
    return choice;
  }
  if (!session.waylandAnswers && (programs || session.waylandBuilt)) {
    // Nothing else to turn to: the compositor may be back by the time a
    // text is set, and otherwise the failure is told, not hidden in a
    // file nobody else reads.
    ClipboardChoice choice =
        desktop(session.waylandBuilt ? BackendName::wayland : BackendName::waylandPrograms);
    choice.pasteable = false;
    choice.reason = notNative;
    return choice;
  }
  return standIn(session, terminalWanted, notNative + ", and " + kNoWlCopy);
}

ClipboardChoice automatic(const ClipboardSession& session, bool terminalWanted) {
  if (!session.waylandDisplay.empty()) {
    return automaticWayland(session, terminalWanted);
  }
  if (!session.display.empty()) {
    return session.x11Built ? desktop(BackendName::x11) : standIn(session, terminalWanted, kNoX11);
  }
  return standIn(session, terminalWanted, "no display (set DISPLAY or WAYLAND_DISPLAY)");
}

ClipboardChoice forcedWayland(const ClipboardSession& session) {
  const bool notOffered = session.dataControl == ClipboardSession::DataControl::notOffered;
  if (session.waylandBuilt && !notOffered) {
    return desktop(BackendName::wayland);
  }
  if (hasWaylandPrograms(session)) {
    ClipboardChoice choice = desktop(BackendName::waylandPrograms);
    choice.reason = whyNotNative(session);
    return choice;
  }
  ClipboardChoice choice =
      desktop(session.waylandBuilt ? BackendName::wayland : BackendName::waylandPrograms);
  choice.usable = false;
  choice.pasteable = false;
  choice.reason = session.waylandBuilt ? whyNotNative(session) + ", and " + kNoWlCopy : kNoWlCopy;
  return choice;
}

ClipboardChoice forced(const ClipboardSession& session) {
  if (session.forced == "file") {
    ClipboardChoice choice = desktop(BackendName::fileStore);
    choice.reason = "CMDCODE_CLIPBOARD=file";
    return choice;
  }
  if (session.forced == "wayland") {
    return forcedWayland(session);
  }
  ClipboardChoice choice = desktop(BackendName::x11);
  if (!session.x11Built) {
    choice.usable = false;
    choice.pasteable = false;
    choice.reason = kNoX11;
  }
  return choice;
}

void addNotice(std::string& notice, const std::string& more) {
  notice += notice.empty() ? more : "; " + more;
}

}  // namespace

bool wantsTerminal(const ClipboardSession& session) {
  // The terminal takes the text when nothing else that the user pastes from
  // would: in a remote session, or in tmux, whose own clipboard it reaches.
  const std::string& terminal = session.terminalSetting;
  return terminal == "1" || (terminal != "0" && (session.remote || session.tmux));
}

ClipboardChoice chooseClipboard(const ClipboardSession& session) {
  std::string notice;
  const std::string& terminal = session.terminalSetting;
  const bool terminalKnown = terminal.empty() || terminal == "1" || terminal == "0";
  if (!terminalKnown) {
    addNotice(notice, setting("CMDCODE_OSC52", terminal) + " is neither 1 nor 0, and is ignored");
  }
  const bool terminalOn = terminal == "1";
  const bool terminalWanted = wantsTerminal(session);

  const std::string& asked = session.forced;
  const bool askedKnown = asked == "file" || asked == "wayland" || asked == "x11";
  if (!asked.empty() && !askedKnown) {
    addNotice(notice, setting("CMDCODE_CLIPBOARD", asked) +
                          " is not one of wayland, x11 or file: the clipboard is chosen as if "
                          "it were unset");
  }
  ClipboardChoice choice = askedKnown ? forced(session) : automatic(session, terminalWanted);
  if (!choice.standIn) {
    // A desktop clipboard (or one asked for) has the terminal besides it
    // when asked for, and as the last resort when the desktop fails.
    choice.terminalMirror = terminalOn && session.terminal;
    choice.terminalLastResort =
        choice.backend != BackendName::fileStore && terminalWanted && session.terminal;
    choice.pasteable = choice.pasteable || choice.terminalMirror;
  }
  choice.notice = std::move(notice);
  return choice;
}

std::unique_ptr<ClipboardBackend> makeClipboardBackend(BackendName name,
                                                       const ClipboardSession& session) {
  switch (name) {
    case BackendName::fileStore:
      return makeFileStore();
    case BackendName::x11:
      return makeX11Clipboard(session.display);
    case BackendName::wayland:
      return makeWaylandClipboard(session.waylandDisplay);
    case BackendName::waylandPrograms:
      return makeWaylandPrograms(session.waylandDisplay, session.wlCopy, session.wlPaste);
  }
  return makeFileStore();
}

std::string describeChoice(const ClipboardChoice& choice, const ClipboardSession& session) {
  std::string text = makeClipboardBackend(choice.backend, session)->name();
  if (!choice.usable) {
    return text + ", but " + choice.reason;
  }
  if (choice.standIn) {
    return choice.terminalMirror
               ? "the terminal's clipboard through OSC 52, and " + text
               : text + ", which only programs of this library read: " + choice.reason;
  }
  if (!choice.reason.empty()) {
    text += " (" + choice.reason + ")";
  }
  if (choice.terminalMirror) {
    text += ", and the terminal's clipboard through OSC 52";
  }
  return text;
}

}  // namespace cmdcode::platform
