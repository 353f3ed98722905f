// UTF-8 characters and the columns a terminal gives them. Internal to the
// library.
#pragma once

#include <string_view>

namespace cmdcode::chars {

inline constexpr char32_t kInvalid = 0xFFFFFFFF;

struct Utf8Char {
  char32_t point;  // kInvalid for a byte that starts no well-formed character
  int length;      // bytes taken: 1 for an invalid byte
};

// The character at the start of `bytes` (not empty). Overlong forms,
// surrogates, points past U+10FFFF and cut sequences are invalid, one byte
// at a time.
Utf8Char decodeUtf8(std::string_view bytes);

// The cells a terminal gives a printable code point: 0 for combining marks,
// joiners and other zero-width characters, 2 for the East Asian wide and
// fullwidth ones (CJK, Hangul, most emoji), 1 otherwise.
int columnsOf(char32_t point);

}  // namespace cmdcode::chars
