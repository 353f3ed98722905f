// A line the line editor has read, handed to the caller's buffer as a
// console's line mode hands it over. Internal to the library.
#pragma once

#include <cstdint>
#include <string_view>

namespace cmdcode::platform {

// Copies at most `capacity` bytes of `line`, then CR and LF as far as they
// fit; returns the number of bytes in `buffer`.
std::int32_t deliverLine(std::string_view line, char* buffer, std::int32_t capacity);

}  // namespace cmdcode::platform
