// The choice that every clipboard operation makes first: a backend asked for
// with CMDCODE_CLIPBOARD, else the first row of the backend table that
// claims the session, with the terminal's clipboard (OSC 52) beside it or
// behind it where the session asks for it.
#include "platform/posix/clipboard/choice.hpp"

#include "platform/posix/clipboard/choice_rules.hpp"
#include "platform/posix/clipboard/osc52_mirror.hpp"
#include "platform/posix/clipboard/tmux/tmux.hpp"

namespace cmdcode::platform {
namespace {

ClipboardChoice automatic(const ClipboardSession& session, bool terminalWanted) {
  for (const BackendRow& row : clipboardBackends()) {
    if (row.automatic != nullptr) {
      if (std::optional<ClipboardChoice> choice = row.automatic(session, terminalWanted)) {
        return *std::move(choice);
      }
    }
  }
  return ClipboardChoice{};  // not reached: the table's last row claims every session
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
    addNotice(notice,
              shownSetting("CMDCODE_OSC52", terminal) + " is neither 1 nor 0, and is ignored");
  }
  const bool terminalOn = terminal == "1";
  const bool terminalWanted = wantsTerminal(session);

  const BackendRow* asked = forcedBackend(session.forced);
  if (!session.forced.empty() && asked == nullptr) {
    addNotice(notice, shownSetting("CMDCODE_CLIPBOARD", session.forced) + " is not one of " +
                          forcedValuesListed() + ": the clipboard is chosen as if it were unset");
  }
  ClipboardChoice choice =
      asked != nullptr ? asked->forced(session) : automatic(session, terminalWanted);
  if (!choice.standIn) {
    // A desktop clipboard (or one asked for) has the terminal besides it
    // when asked for, and as the last resort when the desktop fails.
    const TerminalWay way = terminalWay(session);
    choice.terminalMirror = terminalOn && way != TerminalWay::none;
    choice.terminalLastResort =
        backendRow(choice.backend).shared && terminalWanted && way != TerminalWay::none;
    choice.throughTmux = way == TerminalWay::tmux;
    choice.pasteable = choice.pasteable || choice.terminalMirror;
  }
  choice.notice = std::move(notice);
  return choice;
}

std::unique_ptr<ClipboardBackend> makeClipboardBackend(BackendName name,
                                                       const ClipboardSession& session) {
  return backendRow(name).make(session);
}

std::unique_ptr<ClipboardBackend> makeTerminalClipboard(const ClipboardChoice& choice,
                                                        const ClipboardSession& session) {
  return choice.throughTmux ? tmux::makeTmuxBuffer(session.tmuxProgram) : makeOsc52Mirror();
}

std::string describeChoice(const ClipboardChoice& choice, const ClipboardSession& session) {
  std::string text = makeClipboardBackend(choice.backend, session)->name();
  if (!choice.usable) {
    return text + ", but " + choice.reason;
  }
  const std::string terminal =
      choice.terminalMirror ? makeTerminalClipboard(choice, session)->name() : "";
  if (choice.standIn) {
    return choice.terminalMirror
               ? terminal + ", and " + text
               : text + ", which only programs of this library read: " + choice.reason;
  }
  if (!choice.reason.empty()) {
    text += " (" + choice.reason + ")";
  }
  if (choice.terminalMirror) {
    text += ", and " + terminal;
  }
  return text;
}

}  // namespace cmdcode::platform
