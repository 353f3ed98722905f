// The process that owns CLIPBOARD on a process's behalf and serves its text
// to every client that asks. Internal to the library.
#pragma once

namespace cmdcode::platform::x11 {

// Runs the owner on `channel` (owner_messages.hpp): it takes the selection
// with each text it is given and says whether it has it, ending when it has
// not. It ends the process: once another client takes the selection, once
// the display is gone, or once the channel has closed while the selection
// is not ours. The channel closing while it is ours (the parent has exited)
// changes nothing.
[[noreturn]] void serveSelection(int channel);

}  // namespace cmdcode::platform::x11
