#pragma once

#include <cstdint>
#include <string_view>

#include "word_reading.hpp"

namespace cmdcode::vocab {

// What can be said about one word. The first five are warnings, the rest
// errors; each has a short tag that ends its message, for grep.
enum class Kind {
  delimiter,   // a delimiter ends the word before its end
  length,      // characters past the sixteenth do not count
  folded,      // upper-case letters are read as lower case
  highBytes,   // bytes from 0x80 up, which count as negative
  control,     // a control character, likely invisible in the word list
  zero,        // the code is 0, that of the empty word
  duplicate,   // the same word again
  collision,   // another word has the same code
  identifier,  // another word makes the same name in a header
};

inline constexpr std::uint32_t kNoWord = UINT32_MAX;

struct Finding {
  Kind kind;
  std::uint32_t word;
  std::uint32_t line;                    // the word's line in its source
  const WordReading* reading = nullptr;  // for the reading warnings and the code
  std::uint32_t other = kNoWord;         // the earlier word, for the last three
  std::uint32_t otherLine = 0;           // and its line
  std::string_view name = {};            // the made name, for `identifier`
};

constexpr bool isWarning(Kind kind) { return kind <= Kind::control; }

}  // namespace cmdcode::vocab
