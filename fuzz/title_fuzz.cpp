// The title sanitizer over any bytes, for a UTF-8 terminal and for one of
// an 8-bit character set: nothing that terminal could take as a control
// comes out, what comes out is taken from the title in its order, and a
// title that holds no control at all comes out whole.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_check.hpp"
#include "platform/posix/terminal/title_text.hpp"

using cmdcode::fuzz::require;

namespace {

// The code point of the well-formed UTF-8 sequence of two or more bytes at
// the start of `text`, and its length; a length of 0 when there is none.
// Written from the encoding's table: shortest form only, no surrogates,
// nothing past U+10FFFF.
struct Decoded {
  char32_t point;
  std::size_t length;
};

Decoded decodeSequence(std::string_view text) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  std::size_t length = 0;
  char32_t point = 0;
  char32_t smallest = 0;
  if ((lead & 0xE0) == 0xC0) {
    length = 2, point = lead & 0x1F, smallest = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, point = lead & 0x0F, smallest = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, point = lead & 0x07, smallest = 0x10000;
  } else {
    return {0, 0};
  }
  if (text.size() < length) {
    return {0, 0};
  }
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) {
      return {0, 0};
    }
    point = (point << 6) | (byte(i) & 0x3F);
  }
  if (point < smallest || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) {
    return {0, 0};
  }
  return {point, length};
}

bool isControl(char32_t point) { return point < 0x20 || (point >= 0x7F && point <= 0x9F); }

// No C0 control, no DEL, no C1 control whether as a raw byte or encoded; a
// byte from 0xA0 up that starts no sequence is a character of an 8-bit code
// page and stays.
bool holdsControl(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    const auto byte = static_cast<unsigned char>(text[at]);
    if (const Decoded sequence = decodeSequence(text.substr(at)); sequence.length != 0) {
      if (isControl(sequence.point)) {
        return true;
      }
      at += sequence.length;
    } else {
      if (isControl(byte)) {
        return true;
      }
      ++at;
    }
  }
  return false;
}

// For an 8-bit terminal every byte is a character: no C0, DEL or C1 byte.
bool holdsByteControl(std::string_view text) {
  for (const char c : text) {
    if (isControl(static_cast<unsigned char>(c))) {
      return true;
    }
  }
  return false;
}

bool isSubsequence(std::string_view part, std::string_view whole) {
  std::size_t at = 0;
  for (char c : whole) {
    if (at < part.size() && part[at] == c) {
      ++at;
    }
  }
  return at == part.size();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The title is a C text: it ends at its first NUL.
  const std::string title(reinterpret_cast<const char*>(data), size);
  const std::string_view text(title.c_str());
  const std::string shown = cmdcode::platform::tty::titleText(title.c_str(), true);
  require(!holdsControl(shown));
  require(isSubsequence(shown, text));
  if (!holdsControl(text)) {
    require(shown == text);
  }

  const std::string bytes = cmdcode::platform::tty::titleText(title.c_str(), false);
  require(!holdsByteControl(bytes));
  require(isSubsequence(bytes, text));
  if (!holdsByteControl(text)) {
    require(bytes == text);
  }
  return 0;
}
