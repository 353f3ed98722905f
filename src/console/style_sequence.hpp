// The escape sequence (ECMA-48 SGR) that sets a whole text style, and the
// console attribute nearest to a style, for consoles that take no escape
// sequences. Internal to the library.
#pragma once

#include <cstddef>
#include <cstdint>

#include "cmdcode/style.hpp"

namespace cmdcode::detail {

// The longest: ESC [ 0;1;2;3;4;7;38;2;255;255;255;48;2;255;255;255 m.
inline constexpr std::size_t kMaxStyleSequence = 64;

// Writes the sequence into `out` (kMaxStyleSequence bytes) and returns its
// length. It starts from no rendition at all ("0"), so that nothing of the
// style before stays.
std::size_t styleSequence(const TextStyle& style, char* out) noexcept;

// The console attribute word nearest to `style`: each colour the nearest of
// the sixteen, a default colour taken from `defaults` (the attribute the
// console had before the program changed it), bold as intensity, underline
// and reverse as the console's own bits; dim and italic have none.
std::uint16_t nearestAttribute(const TextStyle& style, std::uint16_t defaults) noexcept;

// Whether the user asked for no colour, by the convention of NO_COLOR: set
// to anything but the empty text.
bool noColourAsked() noexcept;

}  // namespace cmdcode::detail
