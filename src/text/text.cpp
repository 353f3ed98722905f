#include "cmdcode/text.hpp"

#include <cassert>

namespace cmdcode {
namespace {

// Only the first 16 characters of a word take part in its code.
constexpr int kHeadLength = detail::kCommandHeadLength;

constexpr bool isUpper(char c) { return c >= 'A' && c <= 'Z'; }
constexpr bool isLower(char c) { return c >= 'a' && c <= 'z'; }
constexpr char kCaseBit = 0x20;

}  // namespace

std::int32_t textLength(const char* text) noexcept {
  assert(text != nullptr && "textLength: null text");
  std::int32_t length = 0;
  while (text[length] != '\0') {
    ++length;
  }
  return length;
}

// A negative count is treated like 0: the destination becomes the empty
// text, so a caller's mistake never leaves it unterminated.
std::int32_t copyText(const char* source, char* destination, std::int32_t count) noexcept {
  assert(source != nullptr && "copyText: null source");
  assert(destination != nullptr && "copyText: null destination");
  std::int32_t copied = 0;
  while (copied < count) {
    const char c = source[copied];
    destination[copied++] = c;
    if (c == '\0') {
      break;
    }
  }
  destination[copied] = '\0';
  return copied;
}

char* lowerText(char* text) noexcept {
  assert(text != nullptr && "lowerText: null text");
  for (char* c = text; *c != '\0'; ++c) {
    if (isUpper(*c)) {
      *c = static_cast<char>(*c + kCaseBit);
    }
  }
  return text;
}

char* upperText(char* text) noexcept {
  assert(text != nullptr && "upperText: null text");
  for (char* c = text; *c != '\0'; ++c) {
    if (isLower(*c)) {
      *c = static_cast<char>(*c - kCaseBit);
    }
  }
  return text;
}

void lowerTextHead(char* text) noexcept {
  assert(text != nullptr && "lowerTextHead: null text");
  for (int p = 0; p < kHeadLength && text[p] != '\0'; ++p) {
    if (isUpper(text[p])) {
      text[p] = static_cast<char>(text[p] + kCaseBit);
    }
  }
}

std::int32_t commandCode(char* text) noexcept {
  if (text == nullptr) {
    return 0;
  }
  lowerTextHead(text);
  // The head ends at the terminator at the latest: never read past it.
  std::size_t head = 0;
  while (head < kHeadLength && text[head] != '\0') {
    ++head;
  }
  return commandCode(std::string_view(text, head));
}

}  // namespace cmdcode
