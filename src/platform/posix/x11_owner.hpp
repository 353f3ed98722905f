// The process that owns CLIPBOARD on a process's behalf and serves its text
// to every client that asks. Internal to the library.
#pragma once

#include <cstdint>

namespace cmdcode::platform::x11 {

// What the parent sends on the channel: a text, as an owner-process message
// (owner_process.hpp). The owner takes the selection with it and answers
// one byte, kTaken or kRefused (after which it ends).
inline constexpr char kTaken = '1';
inline constexpr char kRefused = '0';

// Runs the owner on `channel` and ends the process: once another client
// takes the selection, once the display is gone, or once the channel has
// closed while the selection is not ours. The channel closing while it is
// ours (the parent has exited) changes nothing.
[[noreturn]] void serveSelection(int channel);

}  // namespace cmdcode::platform::x11
