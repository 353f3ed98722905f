// Decimal digit counting and writing, defined in the header so that the
// renderings built on them inline at the call site. Not part of the API.
#pragma once

#include <array>
#include <bit>
#include <concepts>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace cmdcode::detail {

// For each bit width w of a 32-bit magnitude, a step that turns the
// magnitude into its digit count with one addition: the digit count d of
// 2^(w-1) sits above bit 32, and when a power of ten 10^d lies within that
// bit width, 2^32 - 10^d below, so that magnitudes from 10^d up carry into
// d + 1.
inline constexpr auto kDigitCountSteps = [] {
  std::array<std::uint64_t, 33> steps{};
  for (int width = 1; width <= 32; ++width) {
    const std::uint64_t low = std::uint64_t{1} << (width - 1);
    const std::uint64_t high = (std::uint64_t{1} << width) - 1;
    std::uint64_t digits = 1;
    std::uint64_t power = 10;  // the first power of ten above `low`
    for (; power <= low; power *= 10) ++digits;
    steps[width] = digits << 32;
    if (power <= high) steps[width] += (std::uint64_t{1} << 32) - power;
  }
  return steps;
}();

// The bit width of a non-zero 32-bit value, read from the exponent of its
// exact double. The obvious bit-scan instruction keeps a false dependency on
// its destination register, which in a loop of renderings can chain each
// call to the one before; the conversion has none.
constexpr int bitWidth(std::uint32_t nonZero) {
  const auto bits = std::bit_cast<std::uint64_t>(static_cast<double>(nonZero));
  return static_cast<int>(bits >> 52) - 1022;
}

// The number of decimal digits of `magnitude`, zero counting as one digit;
// exact at every power of ten. Setting the lowest bit gives zero the bit
// width of one and moves no other magnitude across a power of ten.
constexpr int digitCount(std::uint32_t magnitude) {
  // Small magnitudes are the common case and need no table.
  if (magnitude < 100) return magnitude < 10 ? 1 : 2;
  const std::uint32_t odd = magnitude | 1u;
  return static_cast<int>((odd + kDigitCountSteps[bitWidth(odd)]) >> 32);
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
    at[0] = kDigitPairs[2 * pair];
    at[1] = kDigitPairs[2 * pair + 1];
  } else {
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
