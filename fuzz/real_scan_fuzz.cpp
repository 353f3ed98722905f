// The typed real read's one-pass fast path against its conversion path,
// which copies the digits out for the standard library: the same double, bit
// for bit, for any characters. Raw bytes, and the bytes mapped onto the
// characters numbers are made of, so that most inputs are numbers.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "fuzz_check.hpp"
#include "text/number_scan.hpp"

using cmdcode::fuzz::bitsOf;
using cmdcode::fuzz::require;

namespace {

constexpr char kNumberCharacters[] = "0123456789000000000+-.eEdD \t";

void compare(const char* chars, int count) {
  require(bitsOf(cmdcode::detail::scanReal(chars, count)) ==
          bitsOf(cmdcode::detail::scanRealByConversion(chars, count)));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 4096) {
    return 0;
  }
  const auto count = static_cast<int>(size);
  // Exactly the bytes, unterminated: the address sanitizer guards the count.
  compare(reinterpret_cast<const char*>(data), count);

  const auto mapped = std::make_unique<char[]>(size);
  for (std::size_t i = 0; i < size; ++i) {
    mapped[i] = kNumberCharacters[data[i] % (sizeof kNumberCharacters - 1)];
  }
  compare(mapped.get(), count);
  return 0;
}
