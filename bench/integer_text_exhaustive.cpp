// Every 32-bit value through formatUnsigned and formatSigned, against
// std::to_chars: the same characters, the terminator, nothing written past
// it, and nothing at all with one byte of room too few. Too long a run for
// the tests (minutes); scripts/integer-text-exhaustive.sh builds and runs it.
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "cmdcode/decimal.hpp"

namespace {

constexpr char kUntouched = '#';

struct Counts {
  std::uint64_t checked = 0;
  std::uint64_t wrong = 0;
};

// `expected` holds the text and its terminator; `render` writes into a
// buffer of the given room and returns its result.
template <typename Render>
void check(const char* what, std::uint32_t value, const char* expected, int length, Render render,
           Counts& counts) {
  char text[16];
  std::memset(text, kUntouched, sizeof text);
  const int room = length + 1;
  bool right = render(text, room) == length && std::memcmp(text, expected, room) == 0 &&
               text[room] == kUntouched;
  char refused[16];
  std::memset(refused, kUntouched, sizeof refused);
  right = right && render(refused, room - 1) == 0;
  for (const char byte : refused) {
    right = right && byte == kUntouched;
  }
  ++counts.checked;
  if (!right && ++counts.wrong <= 10) {
    std::printf("%s(%u): expected \"%s\", got \"%.*s\"\n", what, value, expected, room, text);
  }
}

}  // namespace

int main() {
  Counts counts;
  std::uint32_t value = 0;
  do {
    char expected[16];
    const int length =
        static_cast<int>(std::to_chars(expected, expected + 15, value).ptr - expected);
    expected[length] = '\0';
    check(
        "formatUnsigned", value, expected, length,
        [value](char* buffer, int room) { return cmdcode::formatUnsigned(value, buffer, room); },
        counts);

    const auto signedValue = static_cast<std::int32_t>(value);
    const std::uint32_t magnitude = signedValue < 0 ? 0u - value : value;
    char signedExpected[16] = {signedValue < 0 ? '-' : ' '};
    const int signedLength =
        1 + static_cast<int>(std::to_chars(signedExpected + 1, signedExpected + 15, magnitude).ptr -
                             (signedExpected + 1));
    signedExpected[signedLength] = '\0';
    check(
        "formatSigned", value, signedExpected, signedLength,
        [signedValue](char* buffer, int room) {
          return cmdcode::formatSigned(signedValue, buffer, room);
        },
        counts);
    if ((value & 0x0FFFFFFFu) == 0x0FFFFFFFu) {
      std::fprintf(stderr, "%u of 16 done\n", (value >> 28) + 1);
    }
  } while (value++ != 0xFFFFFFFFu);

  std::printf("%llu renderings checked, %llu wrong\n",
              static_cast<unsigned long long>(counts.checked),
              static_cast<unsigned long long>(counts.wrong));
  return counts.wrong == 0 ? 0 : 1;
}
