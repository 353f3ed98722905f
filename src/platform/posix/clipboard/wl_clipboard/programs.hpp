// The Wayland clipboard, reached through its command-line programs (wl-copy
// and wl-paste). Internal to the library.
#pragma once

#include <memory>
#include <string>

#include "platform/posix/clipboard/backend.hpp"

namespace cmdcode::platform {

// `display` is WAYLAND_DISPLAY's value; the programs are given by full path.
std::unique_ptr<ClipboardBackend> makeWaylandPrograms(std::string display, std::string copier,
                                                      std::string paster);

}  // namespace cmdcode::platform
