// Digit counting of 64-bit magnitudes for the console's number texts; the
// digit writer is the one the public renderings use.
#pragma once

#include <array>
#include <bit>
#include <concepts>
#include <cstdint>

#include "cmdcode/detail/decimal_digits.hpp"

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
// across a power of ten.
template <std::unsigned_integral Unsigned>
constexpr int decimalDigitCount(Unsigned magnitude) {
  const Unsigned odd = magnitude | 1u;
  const int log10Guess = (static_cast<int>(std::bit_width(odd)) * 1233) >> 12;
  return log10Guess + (odd >= kPowersOfTen[log10Guess] ? 1 : 0);
}

}  // namespace cmdcode::detail
