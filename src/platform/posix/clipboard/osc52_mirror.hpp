// The terminal's own clipboard: a text sent to the controlling terminal as
// an OSC 52 sequence lands on the clipboard of the machine the user sits
// at, over SSH and through tmux alike. It mirrors what is set elsewhere, or
// stands in for a desktop clipboard that could not be had; it cannot be read
// back. Internal to the library.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "platform/posix/clipboard/backend.hpp"

namespace cmdcode::platform {

// The longest text sent, in bytes: its sequence then stays under 100,000
// bytes, which terminals take.
inline constexpr std::size_t kTerminalClipboardLimit = 74994;

// Sends each text written to the controlling terminal, never to a
// redirected output; fails when there is no terminal, the process is not in
// its foreground, or the text is longer than terminals take. It has no text
// to give, and clearing it does nothing.
std::unique_ptr<ClipboardBackend> makeOsc52Mirror();

}  // namespace cmdcode::platform
