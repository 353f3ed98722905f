#include "platform/posix/terminal/title_text.hpp"

#include <cstddef>
#include <cstdlib>
#include <string_view>

namespace cmdcode::platform::tty {
namespace {

bool within(unsigned char byte, unsigned char low, unsigned char high) {
  return byte >= low && byte <= high;
}

// The length of the well-formed UTF-8 sequence of two or more bytes at `at`,
// or 0. The range checks stop at the terminator, which is no continuation.
std::size_t sequenceLength(const unsigned char* at) {
  const unsigned char lead = at[0];
  unsigned char secondLow = 0x80;
  unsigned char secondHigh = 0xBF;
  std::size_t length;
  if (within(lead, 0xC2, 0xDF)) {
    length = 2;
  } else if (within(lead, 0xE0, 0xEF)) {
    length = 3;
    if (lead == 0xE0) {
      secondLow = 0xA0;  // no overlong forms
    }
    if (lead == 0xED) {
      secondHigh = 0x9F;  // no surrogates
    }
  } else if (within(lead, 0xF0, 0xF4)) {
    length = 4;
    if (lead == 0xF0) {
      secondLow = 0x90;  // no overlong forms
    }
    if (lead == 0xF4) {
      secondHigh = 0x8F;  // nothing beyond U+10FFFF
    }
  } else {
    return 0;
  }
  if (!within(at[1], secondLow, secondHigh)) {
    return 0;
  }
  for (std::size_t i = 2; i < length; ++i) {
    if (!within(at[i], 0x80, 0xBF)) {
      return 0;
    }
  }
  return length;
}

bool isC1(unsigned char byte) { return within(byte, 0x80, 0x9F); }

char lowered(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The character set part of a locale name: "UTF-8" of "de_DE.UTF-8@euro".
std::string_view characterSet(std::string_view locale) {
  const std::size_t dot = locale.find('.');
  if (dot == std::string_view::npos) {
    return {};
  }
  locale.remove_prefix(dot + 1);
  return locale.substr(0, locale.find('@'));
}

}  // namespace

bool utf8Locale(const char* lcAll, const char* lcCtype, const char* lang) {
  const char* chosen = nullptr;
  for (const char* name : {lcAll, lcCtype, lang}) {
    if (name != nullptr && name[0] != '\0') {
      chosen = name;
      break;
    }
  }
  if (chosen == nullptr) {
    return false;
  }
  std::string set;
  for (const char c : characterSet(chosen)) {
    if (c != '-') {
      set += lowered(c);
    }
  }
  return set == "utf8";
}

bool environmentIsUtf8() {
  return utf8Locale(std::getenv("LC_ALL"), std::getenv("LC_CTYPE"), std::getenv("LANG"));
}

std::string titleText(const char* title, bool utf8) {
  std::string text;
  const auto* at = reinterpret_cast<const unsigned char*>(title);
  while (*at != 0) {
    const unsigned char byte = *at;
    if (byte < 0x80) {
      if (byte >= 0x20 && byte != 0x7F) {
        text += static_cast<char>(byte);
      }
      ++at;
      continue;
    }
    if (!utf8) {
      if (!isC1(byte)) {
        text += static_cast<char>(byte);
      }
      ++at;
      continue;
    }
    if (const std::size_t length = sequenceLength(at); length != 0) {
      const bool encodedC1 = byte == 0xC2 && at[1] < 0xA0;
      if (!encodedC1) {
        text.append(reinterpret_cast<const char*>(at), length);
      }
      at += length;
      continue;
    }
    if (byte >= 0xA0) {
      text += static_cast<char>(byte);
    }
    ++at;
  }
  return text;
}

}  // namespace cmdcode::platform::tty
