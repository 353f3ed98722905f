// The socket a Wayland compositor listens on, reached without libwayland:
// the session's choice asks whether anybody listens, and the library's own
// client connects through it without waiting on a compositor that does not
// accept. Internal to the library.
#pragma once

#include <string_view>

namespace cmdcode::platform {

// Connects to the socket that WAYLAND_DISPLAY's value names: a name relative
// to XDG_RUNTIME_DIR, or a full path. Never waits: not valid when nobody
// accepts at once: -1, and errno says why (EAGAIN: somebody listens, but its
// backlog is full). The descriptor, the caller's to close, is blocking and
// closed on exec.
int connectWaylandSocket(std::string_view display);

}  // namespace cmdcode::platform
