// The text helpers and the command code on any bytes, against plain loops
// written here from their rules. Each operation works on a heap copy of
// exactly the bytes it may touch, so that the address sanitizer sees any
// read or write past them.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "cmdcode/text.hpp"
#include "fuzz_check.hpp"

using cmdcode::fuzz::require;

namespace {

constexpr int kHead = 16;

bool isDelimiter(char c) {
  return c == '\0' || c == ' ' || c == ',' || c == '.' || c == ':' || c == '=';
}

char lowered(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }
char uppered(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }

// The code from its rule: position p of the first 16 characters, lower-cased,
// widened as a signed byte and shifted by 8 * (p mod 4), combined by xor;
// a delimiter ends the word.
std::int32_t referenceCode(std::string_view word) {
  std::uint32_t code = 0;
  for (std::size_t p = 0; p < word.size() && p < kHead; ++p) {
    const char c = lowered(word[p]);
    if (isDelimiter(c)) {
      break;
    }
    const std::int32_t widened = static_cast<signed char>(c);
    code ^= static_cast<std::uint32_t>(widened) << (8 * (p % 4));
  }
  return static_cast<std::int32_t>(code);
}

// A NUL-terminated heap copy of the bytes up to their first NUL.
std::vector<char> textOf(std::string_view bytes) {
  const std::size_t length =
      bytes.find('\0') == std::string_view::npos ? bytes.size() : bytes.find('\0');
  std::vector<char> text(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(length));
  text.push_back('\0');
  return text;
}

void checkLength(const std::vector<char>& text) {
  require(cmdcode::textLength(text.data()) == static_cast<std::int32_t>(text.size() - 1));
}

void checkFolding(const std::vector<char>& text) {
  std::vector<char> lower = text;
  std::vector<char> upper = text;
  std::vector<char> head = text;
  require(cmdcode::lowerText(lower.data()) == lower.data());
  require(cmdcode::upperText(upper.data()) == upper.data());
  cmdcode::lowerTextHead(head.data());
  for (std::size_t i = 0; i < text.size(); ++i) {
    require(lower[i] == lowered(text[i]));
    require(upper[i] == uppered(text[i]));
    require(head[i] == (i < kHead ? lowered(text[i]) : text[i]));
  }
}

// copyText into exactly count + 1 bytes (one byte for a count below 1).
void checkCopy(const std::vector<char>& text, std::int32_t count) {
  const std::size_t room = count > 0 ? static_cast<std::size_t>(count) + 1 : 1;
  std::vector<char> destination(room, '#');
  const std::int32_t copied = cmdcode::copyText(text.data(), destination.data(), count);

  // The rule: characters up to and with the terminator, at most count of
  // them, then a terminator at the number copied.
  std::vector<char> expected(room, '#');
  std::int32_t expectedCopied = 0;
  while (expectedCopied < count) {
    const char c = text[static_cast<std::size_t>(expectedCopied)];
    expected[static_cast<std::size_t>(expectedCopied++)] = c;
    if (c == '\0') {
      break;
    }
  }
  expected[static_cast<std::size_t>(expectedCopied)] = '\0';
  require(copied == expectedCopied);
  require(destination == expected);
}

void checkCode(std::string_view bytes, const std::vector<char>& text) {
  // The read-only form reads the view and nothing past it.
  std::vector<char> exact(bytes.begin(), bytes.end());
  require(cmdcode::commandCode(std::string_view(exact.data(), exact.size())) ==
          referenceCode(bytes));

  std::vector<char> word = text;
  const std::int32_t code = cmdcode::commandCode(word.data());
  require(code == referenceCode(std::string_view(text.data(), text.size() - 1)));
  for (std::size_t i = 0; i < text.size(); ++i) {
    require(word[i] == (i < kHead ? lowered(text[i]) : text[i]));
  }
  // The code of the lower-cased text is the same code.
  require(cmdcode::commandCode(word.data()) == code);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0 || size > 4096) {
    return 0;
  }
  // The first byte picks the copy's count, from -2 to the text's length + 3.
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  const std::vector<char> text = textOf(bytes);
  const auto length = static_cast<std::int32_t>(text.size() - 1);
  const std::int32_t count = static_cast<std::int32_t>(data[0] % (length + 6)) - 2;

  checkLength(text);
  checkFolding(text);
  checkCopy(text, count);
  checkCode(bytes, text);
  require(cmdcode::commandCode(static_cast<char*>(nullptr)) == 0);
  return 0;
}
