// The terminal's own clipboard: a text sent to the controlling terminal as
// an OSC 52 sequence lands on the clipboard of the machine the user sits
// at, over SSH and through tmux alike.
#pragma once

#include <cstddef>
#include <string_view>

namespace cmdcode::platform {

// CMDCODE_OSC52=1 turns it on and =0 off. Otherwise it is on in a remote
// session (SSH_TTY or SSH_CONNECTION) or inside tmux (TMUX) when
// `noDesktopClipboard`: the file store stands in for a display that could
// not be had, or the display did not take the text.
bool terminalClipboardWanted(bool noDesktopClipboard);

// Sends the text to the controlling terminal, never to a redirected output.
// False when there is no terminal, the process is not in its foreground, or
// the text is longer than terminals take.
bool sendToTerminalClipboard(std::string_view text);

// The longest text sent, in bytes: its sequence then stays under 100,000
// bytes, which terminals take.
inline constexpr std::size_t kTerminalClipboardLimit = 74994;

}  // namespace cmdcode::platform
