// The process that owns the Wayland selection on a process's behalf and
// serves its text to every client that asks. Internal to the library.
#pragma once

namespace cmdcode::platform::wayland {

// Runs the owner on `channel` (owner_messages.hpp): it takes the selection
// with each text it is given, or leaves the seat without one, and says
// whether it has done so. It ends the process: once another client
// takes the selection, once it has cleared it, once the compositor is gone,
// or once the channel has closed while the selection is not ours. The
// channel closing while it is ours (the parent has exited) changes nothing.
// Transfers under way are finished first, except when the compositor is
// gone.
[[noreturn]] void serveSelection(int channel);

}  // namespace cmdcode::platform::wayland
