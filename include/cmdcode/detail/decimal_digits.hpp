// Decimal digit counting and writing, defined in the header so that the
// renderings built on them inline at the call site. Not part of the API.
#pragma once

#include <array>
#include <bit>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace cmdcode::detail {

// 10^0 to 10^19, every power of ten below 2^64.
inline constexpr auto kPowersOfTen = [] {
  std::array<std::uint64_t, 20> powers{};
  std::uint64_t power = 1;
  for (auto& entry : powers) {
    entry = power;
    power *= 10;  // wraps after the last entry, which is never read
  }
  return powers;
}();

// The number of decimal digits of `magnitude`, zero counting as one digit.
// The bit width narrows the base-10 logarithm down to two neighbours
// (1233 / 4096 is log10(2) to four places) and a comparison with the exact
// power of ten picks one, so the count is right at every power of ten, where
// a floating-point logarithm can land just below the whole number. Setting
// the lowest bit makes zero count as one digit and moves no other value
// across a power of ten. No loop and no division: as quick at run time for
// a 64-bit value as for a 32-bit one, and usable in constant evaluation.
template <std::unsigned_integral Unsigned>
constexpr int countDigits(Unsigned magnitude) {
  const Unsigned odd = magnitude | 1u;
  const int log10Guess = (static_cast<int>(std::bit_width(odd)) * 1233) >> 12;
  // The index spelled as the array's own type: callers who build with
  // -Wsign-conversion include this header too.
  return log10Guess + (odd >= kPowersOfTen[static_cast<std::size_t>(log10Guess)] ? 1 : 0);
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
