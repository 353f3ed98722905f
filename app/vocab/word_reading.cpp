/*
 * Works out which leading bytes of a word the command code counts, why counting stopped, and flags
 * for upper case, high bytes and control bytes. The two-argument readWord takes a known code and
 * skips the scan for short words that read as written; readAs rebuilds the counted text,
 * lower-cased.
 */
#include "word_reading.hpp"

#include <string>

#include "cmdcode/text.hpp"

namespace cmdcode::vocab {

WordReading readWord(std::string_view word) {
  WordReading reading;
  reading.code = commandCode(word);
  const std::size_t head = static_cast<std::size_t>(detail::kCommandHeadLength);
  std::size_t p = 0;
  // Counting stops at the head length or at the first delimiter, whichever comes first.
  while (p < word.size() && p < head && !detail::endsCommandWord(word[p])) {
    ++p;
  }
  reading.counted = p;
  // When every byte was counted, such as both bytes of "ls", end stays whole.
  if (p < word.size()) {
    reading.end =
        detail::endsCommandWord(word[p]) ? WordReading::End::delimiter : WordReading::End::length;
  }
  for (std::size_t i = 0; i < p; ++i) {
    const auto byte = static_cast<unsigned char>(word[i]);
    reading.foldsCase |= byte >= 'A' && byte <= 'Z';
    reading.hasHighBytes |= byte >= 0x80;
  }
  // Unlike the other flags, this one looks at every byte of the word, counted or not.
  for (const char c : word) {
    const auto byte = static_cast<unsigned char>(c);
    // NUL is a delimiter and reported as one.
    reading.hasControlBytes |= (byte != 0 && byte < 0x20) || byte == 0x7F;
  }
  return reading;
}

WordReading readWord(std::string_view word, std::int32_t code) {
  if (word.size() > static_cast<std::size_t>(detail::kCommandHeadLength)) {
    return readWord(word);
  }
  for (const char c : word) {
    // Printable ASCII but upper case and delimiters: read as written.
    if (c <= ' ' || c >= 0x7F || (c >= 'A' && c <= 'Z') || detail::endsCommandWord(c)) {
      return readWord(word);
    }
  }
  WordReading reading;
  reading.code = code;
  reading.counted = word.size();
  return reading;
}

std::string readAs(std::string_view word, const WordReading& reading) {
  std::string text(word.substr(0, reading.counted));
  for (char& c : text) {
    c = detail::lowerAscii(c);
  }
  return text;
}

}  // namespace cmdcode::vocab
