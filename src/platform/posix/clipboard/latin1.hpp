// X11's STRING (and TEXT, a STRING to most readers) is Latin-1: a text is
// offered under those names, converted, when every character it has is in
// Latin-1, as GTK's owners do. Internal to the library.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace cmdcode::platform {

// `utf8` in Latin-1, one byte a character; nullopt when it has a character
// beyond U+00FF or is not UTF-8 at all.
std::optional<std::string> latin1Of(std::string_view utf8);

}  // namespace cmdcode::platform
