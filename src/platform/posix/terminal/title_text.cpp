/*
 * Filters a window title byte by byte, dropping C0, DEL and C1 controls. In UTF-8 mode whole
 * characters are decoded, so encoded C1 code points go by their full length, and bytes that decode
 * to nothing fall back to a byte rule. The locale check reads the first set variable's character
 * set.
 */
#include "platform/posix/terminal/title_text.hpp"

#include <cstddef>
#include <cstdlib>
#include <string_view>

#include "text/utf8.hpp"

namespace cmdcode::platform::tty {
namespace {

bool within(unsigned char byte, unsigned char low, unsigned char high) {
  return byte >= low && byte <= high;
}

bool isC1(unsigned char byte) { return within(byte, 0x80, 0x9F); }

char lowered(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The character set part of a locale name: "UTF-8" of "de_DE.UTF-8@euro".
std::string_view characterSet(std::string_view locale) {
  // Without a dot there is no character set, as in "C" or "POSIX", which then counts as not UTF-8.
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
  // Dashes are dropped and letters lowered, so "UTF-8", "utf8" and "Utf-8" all compare as "utf8".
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
  std::string_view rest = title;
  while (!rest.empty()) {
    const auto byte = static_cast<unsigned char>(rest.front());
    if (byte < 0x80) {
      if (byte >= 0x20 && byte != 0x7F) {
        text += static_cast<char>(byte);
      }
      rest.remove_prefix(1);
      continue;
    }
    if (!utf8) {
      if (!isC1(byte)) {
        text += static_cast<char>(byte);
      }
      rest.remove_prefix(1);
      continue;
    }
    if (const chars::Utf8Char c = chars::decodeUtf8(rest); c.point != chars::kInvalid) {
      // A code point in U+0080-U+009F, such as the bytes C2 9B, is skipped whole.
      const bool encodedC1 = c.point >= 0x80 && c.point <= 0x9F;
      const auto length = static_cast<std::size_t>(c.length);
      if (!encodedC1) {
        text.append(rest.substr(0, length));
      }
      rest.remove_prefix(length);
      continue;
    }
    // A byte that starts no valid sequence is kept only in 0xA0-0xFF; a stray 0x80-0x9F byte is
    // dropped.
    if (byte >= 0xA0) {
      text += static_cast<char>(byte);
    }
    rest.remove_prefix(1);
  }
  return text;
}

}  // namespace cmdcode::platform::tty
