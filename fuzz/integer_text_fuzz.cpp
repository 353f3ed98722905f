// The integer renderings' fixed-point digit writer against std::to_chars,
// for the unsigned and the signed rendering alike.
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "cmdcode/decimal.hpp"
#include "fuzz_check.hpp"

using cmdcode::fuzz::require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::uint32_t value = 0;
  // Fewer than four bytes fill only part of the value and leave the rest zero, so an empty input
  // tests 0.
  std::memcpy(&value, data, size < sizeof value ? size : sizeof value);

  char expected[16];
  const auto end = std::to_chars(expected, expected + sizeof expected, value).ptr;
  char text[16];
  const std::int32_t length = cmdcode::formatUnsigned(value, text, sizeof text);
  // The writer must also end the text with a NUL just past the digits.
  require(length == end - expected && std::memcmp(text, expected, length) == 0 &&
          text[length] == '\0');

  const auto signedValue = static_cast<std::int32_t>(value);
  // The signed rendering always has a sign column, '-' for a negative and a space otherwise, so 5
  // is expected as " 5", of length 2.
  char signedExpected[16] = {signedValue < 0 ? '-' : ' '};
  // Negating in unsigned arithmetic gives INT32_MIN its magnitude 2147483648 with no signed
  // overflow.
  const std::uint32_t magnitude = signedValue < 0 ? 0u - value : value;
  const auto signedEnd = std::to_chars(signedExpected + 1, signedExpected + 16, magnitude).ptr;
  const std::int32_t signedLength = cmdcode::formatSigned(signedValue, text, sizeof text);
  require(signedLength == signedEnd - signedExpected &&
          std::memcmp(text, signedExpected, signedLength) == 0 && text[signedLength] == '\0');
  return 0;
}
