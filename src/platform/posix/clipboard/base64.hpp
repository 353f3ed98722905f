// Base64 with the standard alphabet and padding, as OSC 52 carries the
// clipboard's text to the terminal. Internal to the library.
#pragma once

#include <string>
#include <string_view>

namespace cmdcode::platform {

std::string base64(std::string_view bytes);

}  // namespace cmdcode::platform
