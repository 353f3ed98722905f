// Decimal digit counting and writing, defined in the header so that the
// renderings built on them inline at the call site. Not part of the API.
#pragma once

#include <concepts>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace cmdcode::detail {

// The number of decimal digits of `magnitude`, zero counting as one digit.
// For constant evaluation, where speed does not matter.
constexpr int countDigits(std::uint32_t magnitude) {
  int digits = 1;
  for (; magnitude >= 10; magnitude /= 10) {
    ++digits;
  }
  return digits;
}

// "00" to "99": two digits per division halve the divisions of writing one
// digit at a time.
inline constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// Copies the two digits of `pair` (0 to 99) to `at`. A two-byte copy at run
// time, which compilers make one store; two character stores in constant
// evaluation, where copying bytes is not allowed.
constexpr void writeDigitPair(unsigned pair, char* at) {
  if (std::is_constant_evaluated()) {
    // NOLINTNEXTLINE(bugprone-implicit-widening-of-multiplication-result): 2 * 99 at most
    at[0] = kDigitPairs[2 * pair];
    at[1] = kDigitPairs[2 * pair + 1];
  } else {
    // NOLINTNEXTLINE(bugprone-implicit-widening-of-multiplication-result): 2 * 99 at most
    std::memcpy(at, kDigitPairs + 2 * pair, 2);
  }
}

// Writes the digits of `magnitude` so that the final one lands at `last`,
// moving left; the caller has counted them and made room. Driven by the
// value rather than the count, so that one- and two-digit values take a
// single test.
template <std::unsigned_integral Unsigned>
constexpr void writeDigitsBackward(Unsigned magnitude, char* last) {
  while (magnitude >= 100u) {
    writeDigitPair(static_cast<unsigned>(magnitude % 100u), last - 1);
    magnitude /= 100u;
    last -= 2;
  }
  if (magnitude >= 10u) {
    writeDigitPair(static_cast<unsigned>(magnitude), last - 1);
  } else {
    *last = static_cast<char>('0' + magnitude);
  }
}

}  // namespace cmdcode::detail
