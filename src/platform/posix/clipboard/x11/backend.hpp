// The X11 clipboard (the CLIPBOARD selection) as a clipboard backend.
// Internal to the library.
#pragma once

#include <memory>
#include <string>

#include "platform/posix/clipboard/backend.hpp"

namespace cmdcode::platform {

// `display` is DISPLAY's value, for what the backend tells a person.
std::unique_ptr<ClipboardBackend> makeX11Clipboard(std::string display);

}  // namespace cmdcode::platform
