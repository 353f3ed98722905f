// The columns a terminal gives a character, with the UTF-8 decoding that
// finds the characters (text/utf8.hpp): whatever measures a line decodes it
// first. Internal to the library.
#pragma once

#include "text/utf8.hpp"

namespace cmdcode::chars {

// The cells a terminal gives a printable code point: 0 for combining marks,
// joiners and other zero-width characters, 2 for the East Asian wide and
// fullwidth ones (CJK, Hangul, most emoji), 1 otherwise.
int columnsOf(char32_t point);

}  // namespace cmdcode::chars
