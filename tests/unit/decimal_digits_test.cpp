// One digit count serves the public renderings (32-bit values, also in
// constant evaluation) and the console's number texts (64-bit values): it
// must be right on each side of every power of ten for both.
#include "cmdcode/detail/decimal_digits.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

using cmdcode::detail::countDigits;

// 10^k has k + 1 digits and 10^k - 1 has k, for every power the type holds;
// zero has one digit and the largest value as many as its type allows.
template <typename Unsigned>
constexpr bool countsRightAroundEveryPowerOfTen(int digitsOfLargest) {
  if (countDigits(Unsigned{0}) != 1 ||
      countDigits(std::numeric_limits<Unsigned>::max()) != digitsOfLargest) {
    return false;
  }
  Unsigned power = 1;
  for (int k = 0; k < digitsOfLargest; ++k, power *= 10) {
    if (countDigits(power) != k + 1 || (k > 0 && countDigits(Unsigned(power - 1)) != k) ||
        (k > 0 && countDigits(Unsigned(power + 1)) != k + 1)) {
      return false;
    }
  }
  return true;
}

static_assert(countsRightAroundEveryPowerOfTen<std::uint32_t>(10));
static_assert(countsRightAroundEveryPowerOfTen<std::uint64_t>(20));

TEST(CountDigits, RightAroundEveryPowerOfTenAtRunTime) {
  EXPECT_TRUE(countsRightAroundEveryPowerOfTen<std::uint32_t>(10));
  EXPECT_TRUE(countsRightAroundEveryPowerOfTen<std::uint64_t>(20));
}

}  // namespace
