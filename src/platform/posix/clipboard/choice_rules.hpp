// In which sessions each backend is chosen: the rules that the rows of the
// backend table (backends.cpp) point to, and the pieces they share. Each
// rule is a pure function of what was seen of the session, like the choice
// it is part of. Internal to the library.
#pragma once

#include <optional>
#include <string>

#include "platform/posix/clipboard/choice.hpp"

namespace cmdcode::platform {

// NAME=value for a person, the value escaped.
std::string shownSetting(const char* name, const std::string& value);

// How a text reaches the terminal's clipboard in this session, if at all:
// through tmux when tmux would drop OSC 52, else OSC 52 on the controlling
// terminal.
enum class TerminalWay { none, osc52, tmux };
TerminalWay terminalWay(const ClipboardSession& session);

// A clipboard that other programs paste from.
ClipboardChoice desktopChoice(BackendName backend);
// No desktop clipboard: the file store, and the terminal when the session
// has one that reaches the user. `why` says why there is no desktop.
ClipboardChoice standInChoice(const ClipboardSession& session, bool terminalWanted,
                              std::string why);

// A Wayland session: the library's own client; else X11, which XWayland
// serves; else wl-clipboard's programs.
std::optional<ClipboardChoice> chooseForWaylandSession(const ClipboardSession& session,
                                                       bool terminalWanted);
ClipboardChoice forceWayland(const ClipboardSession& session);

std::optional<ClipboardChoice> chooseForX11Session(const ClipboardSession& session,
                                                   bool terminalWanted);
ClipboardChoice forceX11(const ClipboardSession& session);

// Every session that no display claimed.
std::optional<ClipboardChoice> chooseWithoutDisplay(const ClipboardSession& session,
                                                    bool terminalWanted);
ClipboardChoice forceFileStore(const ClipboardSession& session);

}  // namespace cmdcode::platform
