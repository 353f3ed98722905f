// The Wayland clipboard through the library's own client (the data-control
// protocols) as a clipboard backend. Internal to the library.
#pragma once

#include <memory>
#include <string>

#include "platform/posix/clipboard/backend.hpp"

namespace cmdcode::platform {

// `display` is WAYLAND_DISPLAY's value, for what the backend tells a person.
std::unique_ptr<ClipboardBackend> makeWaylandClipboard(std::string display);

}  // namespace cmdcode::platform
