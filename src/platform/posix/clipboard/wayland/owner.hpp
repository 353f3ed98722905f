// The process that owns the Wayland selection on a process's behalf and
// serves its text to every client that asks, and what the two say to each
// other over the owner-process channel (owner_process.hpp). Internal to the
// library.
#pragma once

#include <string>
#include <string_view>

namespace cmdcode::platform::wayland {

// The messages: a text to take the selection with, or the order to leave
// the seat without one. The owner answers each with whether it was done.
inline constexpr char kSetText = 't';
inline constexpr char kClear = 'c';
inline constexpr char kDone = '1';
inline constexpr char kNotDone = '0';

// Runs the owner on `channel`. It ends the process: once another client
// takes the selection, once it has cleared it, once the compositor is gone,
// or once the channel has closed while the selection is not ours. The
// channel closing while it is ours (the parent has exited) changes nothing.
// Transfers under way are finished first, except when the compositor is
// gone.
[[noreturn]] void serveSelection(int channel);

}  // namespace cmdcode::platform::wayland
