#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace cmdcode::vocab {

// How the command code reads a word, next to how it is written.
struct WordReading {
  enum class End {
    whole,      // every byte of the word counts
    delimiter,  // a delimiter ends it early (at `counted`)
    length,     // the first 16 characters count, the rest is ignored
  };
  std::int32_t code = 0;
  std::size_t counted = 0;  // bytes that take part in the code
  End end = End::whole;
  bool foldsCase = false;        // an upper-case letter among the counted bytes
  bool hasHighBytes = false;     // a byte from 0x80 up among the counted bytes
  bool hasControlBytes = false;  // a control byte (other than NUL) anywhere
};

WordReading readWord(std::string_view word);

// The reading of a word known to have `code`, quickly when the word is read
// as it is written (as most words of a list are: no warning to make).
WordReading readWord(std::string_view word, std::int32_t code);

// The word as the code reads it: its counted bytes, lower-cased.
std::string readAs(std::string_view word, const WordReading& reading);

}  // namespace cmdcode::vocab
