// Which clipboard a session gets, decided in one place for the operations and
// for clipboardReach alike. The decision is a pure function of what was seen
// of the session, so that it can be checked case by case.
// Internal to the library.
#pragma once

#include <bitset>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "platform/posix/clipboard/backend.hpp"
#include "platform/posix/clipboard/backends.hpp"

namespace cmdcode::platform {

// What the choice depends on. Strings are the environment's values, "" when
// unset.
struct ClipboardSession {
  std::string forced;           // CMDCODE_CLIPBOARD: a forcedValue of the table
  std::string terminalSetting;  // CMDCODE_OSC52: 1 or 0
  std::string display;          // DISPLAY
  std::string waylandDisplay;   // WAYLAND_DISPLAY
  // A compositor accepts connections on WAYLAND_DISPLAY's socket.
  bool waylandAnswers = false;
  // What it offers of the data-control protocols, when it was asked.
  enum class DataControl { notAsked, offered, notOffered, noAnswer };
  DataControl dataControl = DataControl::notAsked;
  bool remote = false;  // SSH_TTY or SSH_CONNECTION
  bool tmux = false;    // TMUX
  // The process has a controlling terminal to send OSC 52 through. Looked
  // for only when wantsTerminal: otherwise false, whatever the process has.
  bool terminal = false;
  // In tmux, with the terminal wanted: tmux's program and its set-clipboard.
  // notAsked otherwise.
  enum class TmuxClipboard { notAsked, on, notOn, unknown };
  TmuxClipboard tmuxClipboard = TmuxClipboard::notAsked;
  std::string tmuxProgram;
  // The full paths of wl-copy and wl-paste, "" when not on PATH.
  std::string wlCopy;
  std::string wlPaste;
  // The backends this build has, by BackendName.
  std::bitset<kBackendCount> built;

  bool isBuilt(BackendName backend) const { return built[static_cast<std::size_t>(backend)]; }
  void setBuilt(BackendName backend, bool value) {
    built[static_cast<std::size_t>(backend)] = value;
  }
};

// Looks at the environment, PATH, the Wayland socket and /dev/tty, and asks
// the compositor (once a process) which data-control protocols it offers.
ClipboardSession lookAtSession();

struct ClipboardChoice {
  BackendName backend = BackendName::fileStore;
  // False when the backend cannot work on this system (a program missing,
  // a build without X11): every operation then fails, saying `reason`.
  bool usable = true;
  // The file store stands in for a desktop clipboard that could not be had.
  bool standIn = false;
  // Tried when the backend does not take a text.
  std::optional<BackendName> fallback;
  // Each text set also goes to the terminal through OSC 52, or through tmux
  // when `throughTmux`.
  bool terminalMirror = false;
  // The terminal is reached through `tmux load-buffer -w`, since tmux
  // drops OSC 52 under its set-clipboard setting.
  bool throughTmux = false;
  // The terminal takes a text that the backend did not take.
  bool terminalLastResort = false;
  // Whether other programs can paste the text set.
  bool pasteable = false;
  // Why this clipboard, when it is not the plain one for the session, or why
  // it cannot be pasted from, and what would mend it; "" when nothing is to
  // be said. Values from the environment escaped.
  std::string reason;
  // A setting that was not understood and is ignored.
  std::string notice;
};

ClipboardChoice chooseClipboard(const ClipboardSession& session);

// Whether the choice would send texts to the terminal, were there one: a
// terminal asked for with CMDCODE_OSC52=1, or a remote or tmux session not
// refused with CMDCODE_OSC52=0. Needs none of the session's `terminal`.
bool wantsTerminal(const ClipboardSession& session);

std::unique_ptr<ClipboardBackend> makeClipboardBackend(BackendName name,
                                                       const ClipboardSession& session);
// The way to the terminal's clipboard that the choice names.
std::unique_ptr<ClipboardBackend> makeTerminalClipboard(const ClipboardChoice& choice,
                                                        const ClipboardSession& session);

// The clipboard as clipboardReach describes it.
std::string describeChoice(const ClipboardChoice& choice, const ClipboardSession& session);

}  // namespace cmdcode::platform
