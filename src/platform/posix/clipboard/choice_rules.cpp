// The rules of this library's own backends. A Wayland session prefers the
// library's own client when the compositor offers a data-control protocol,
// else X11 through XWayland, else wl-clipboard's programs; a session with
// no display at all gets the file store, which the terminal's clipboard
// (OSC 52) joins in a remote session or in tmux.
#include "platform/posix/clipboard/choice_rules.hpp"

#include "platform/posix/environment.hpp"

namespace cmdcode::platform {
namespace {

constexpr char kNoWlCopy[] = "wl-copy is missing: install wl-clipboard";
constexpr char kNoWaylandClient[] =
    "this cmdcode was built without its own Wayland client (rebuild it with libwayland-client)";
constexpr char kNoX11[] =
    "this cmdcode was built without X11 (rebuild it with libxcb, or use Wayland)";

bool hasWaylandPrograms(const ClipboardSession& session) {
  return !session.wlCopy.empty() && !session.wlPaste.empty();
}

// Why the library's own Wayland client cannot serve the session, or "" when
// it can (or may: a compositor that did not say in time is tried).
std::string whyNotNative(const ClipboardSession& session) {
  if (!session.isBuilt(BackendName::wayland)) {
    return kNoWaylandClient;
  }
  if (!session.waylandAnswers) {
    return shownSetting("WAYLAND_DISPLAY", session.waylandDisplay) +
           " names no compositor that answers";
  }
  if (session.dataControl == ClipboardSession::DataControl::notOffered) {
    return "the compositor of " + shownSetting("WAYLAND_DISPLAY", session.waylandDisplay) +
           " offers no data-control protocol";
  }
  return "";
}

}  // namespace

std::string shownSetting(const char* name, const std::string& value) {
  return std::string(name) + "=" + escaped(value);
}

TerminalWay terminalWay(const ClipboardSession& session) {
  if (session.tmux && session.tmuxClipboard == ClipboardSession::TmuxClipboard::notOn) {
    return session.tmuxProgram.empty() ? TerminalWay::none : TerminalWay::tmux;
  }
  return session.terminal ? TerminalWay::osc52 : TerminalWay::none;
}

ClipboardChoice desktopChoice(BackendName backend) {
  ClipboardChoice choice;
  choice.backend = backend;
  choice.pasteable = true;
  return choice;
}

ClipboardChoice standInChoice(const ClipboardSession& session, bool terminalWanted,
                              std::string why) {
  ClipboardChoice choice;
  choice.backend = BackendName::fileStore;
  choice.standIn = true;
  const TerminalWay way = terminalWay(session);
  if (terminalWanted && way != TerminalWay::none) {
    choice.terminalMirror = true;
    choice.throughTmux = way == TerminalWay::tmux;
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

std::optional<ClipboardChoice> chooseForWaylandSession(const ClipboardSession& session,
                                                       bool terminalWanted) {
  if (session.waylandDisplay.empty()) {
    return std::nullopt;
  }
  const bool waylandBuilt = session.isBuilt(BackendName::wayland);
  const bool programs = hasWaylandPrograms(session);
  const bool x11 = !session.display.empty() && session.isBuilt(BackendName::x11);
  const std::string notNative = whyNotNative(session);
  if (notNative.empty()) {
    ClipboardChoice choice = desktopChoice(BackendName::wayland);
    if (x11) {
      choice.fallback = BackendName::x11;
    }
    return choice;
  }
  if (x11) {
    ClipboardChoice choice = desktopChoice(BackendName::x11);
    choice.reason = notNative;
    return choice;
  }
  if (programs && session.waylandAnswers) {
    ClipboardChoice choice = desktopChoice(BackendName::waylandPrograms);
    choice.reason = notNative;
    return choice;
  }
  if (!session.waylandAnswers && (programs || waylandBuilt)) {
    // Nothing else to turn to: the compositor may be back by the time a
    // text is set, and otherwise the failure is told, not hidden in a
    // file nobody else reads.
    ClipboardChoice choice =
        desktopChoice(waylandBuilt ? BackendName::wayland : BackendName::waylandPrograms);
    choice.pasteable = false;
    choice.reason = notNative;
    return choice;
  }
  return standInChoice(session, terminalWanted, notNative + ", and " + kNoWlCopy);
}

ClipboardChoice forceWayland(const ClipboardSession& session) {
  const bool waylandBuilt = session.isBuilt(BackendName::wayland);
  const bool notOffered = session.dataControl == ClipboardSession::DataControl::notOffered;
  if (waylandBuilt && !notOffered) {
    return desktopChoice(BackendName::wayland);
  }
  if (hasWaylandPrograms(session)) {
    ClipboardChoice choice = desktopChoice(BackendName::waylandPrograms);
    choice.reason = whyNotNative(session);
    return choice;
  }
  ClipboardChoice choice =
      desktopChoice(waylandBuilt ? BackendName::wayland : BackendName::waylandPrograms);
  choice.usable = false;
  choice.pasteable = false;
  choice.reason = waylandBuilt ? whyNotNative(session) + ", and " + kNoWlCopy : kNoWlCopy;
  return choice;
}

std::optional<ClipboardChoice> chooseForX11Session(const ClipboardSession& session,
                                                   bool terminalWanted) {
  if (session.display.empty()) {
    return std::nullopt;
  }
  return session.isBuilt(BackendName::x11) ? desktopChoice(BackendName::x11)
                                           : standInChoice(session, terminalWanted, kNoX11);
}

ClipboardChoice forceX11(const ClipboardSession& session) {
  ClipboardChoice choice = desktopChoice(BackendName::x11);
  if (!session.isBuilt(BackendName::x11)) {
    choice.usable = false;
    choice.pasteable = false;
    choice.reason = kNoX11;
  }
  return choice;
}

std::optional<ClipboardChoice> chooseWithoutDisplay(const ClipboardSession& session,
                                                    bool terminalWanted) {
  return standInChoice(session, terminalWanted, "no display (set DISPLAY or WAYLAND_DISPLAY)");
}

ClipboardChoice forceFileStore(const ClipboardSession& session) {
  ClipboardChoice choice = desktopChoice(BackendName::fileStore);
  choice.reason = shownSetting("CMDCODE_CLIPBOARD", session.forced);
  return choice;
}

}  // namespace cmdcode::platform
