// The pieces the fast number code is built from, at the edges where each
// hands over to the next: the wide product, the table of powers of ten, the
// 17-digit generation and the typed real read's exact paths.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>

#include "text/number_scan.hpp"
#include "text/seventeen_digits.hpp"
#include "text/wide_multiply.hpp"
#include "text/wide_powers_of_ten.hpp"

namespace cmdcode::detail {
namespace {

constexpr std::uint64_t kMax64 = std::numeric_limits<std::uint64_t>::max();

struct ProductCase {
  std::uint64_t a, b, high, low;
};

TEST(WideMultiply, ByHalvesGivesTheFullProduct) {
  const ProductCase cases[] = {
      {0, kMax64, 0, 0},
      {1, kMax64, 0, kMax64},
      {std::uint64_t{1} << 32, std::uint64_t{1} << 32, 1, 0},
      {kMax64, kMax64, kMax64 - 1, 1},  // (2^64 - 1)^2 = 2^128 - 2^65 + 1
      {0xFFFFFFFF, 0xFFFFFFFF, 0, 0xFFFFFFFE00000001},
      {0x123456789ABCDEF0, 0x0FEDCBA987654321, 0x0121FA00AD77D742, 0x2236D88FE5618CF0},
  };
  for (const auto& c : cases) {
    const WideProduct product = multiplyWideByHalves(c.a, c.b);
    EXPECT_EQ(product.high, c.high) << std::hex << c.a << " * " << c.b;
    EXPECT_EQ(product.low, c.low) << std::hex << c.a << " * " << c.b;
  }
  std::mt19937_64 random(5);
  for (int i = 0; i < 100000; ++i) {
    const std::uint64_t a = random(), b = random() >> (random() % 64);
    const WideProduct byHalves = multiplyWideByHalves(a, b);
    const WideProduct native = multiplyWide(a, b);
    ASSERT_EQ(byHalves.high, native.high) << std::hex << a << " * " << b;
    ASSERT_EQ(byHalves.low, native.low) << std::hex << a << " * " << b;
  }
}

TEST(WidePowersOfTen, HoldTheExactPowersAndTenTimesTheEntryBeforeEach) {
  // 10^0 to 10^19 fit in 64 bits: the table holds them exactly, shifted.
  std::uint64_t power = 1;
  for (int k = 0; k <= 19; ++k, power *= 10) {
    const WidePower& wide = widePowerOfTen(k);
    const int shift = std::countl_zero(power);
    EXPECT_EQ(wide.high, power << shift) << k;
    EXPECT_EQ(wide.low, 0u) << k;
    EXPECT_EQ(wideBinaryExponent(k), 63 - shift - 127) << k;
  }
  // From there on each entry is ten times the one before, up to the units
  // that rounding down loses: 10 * T(k) lies below 10 * 10^k by less than 10
  // units, so shifted to the next entry's scale it is T(k + 1), or at most
  // two units under it.
  for (int k = kFirstWidePower; k < kLastWidePower; ++k) {
    const WidePower& wide = widePowerOfTen(k);
    const WidePower& next = widePowerOfTen(k + 1);
    ASSERT_EQ(wide.high >> 63, 1u) << k;
    const int shift = wideBinaryExponent(k + 1) - wideBinaryExponent(k);
    ASSERT_TRUE(shift == 3 || shift == 4) << k;
    // 10 * T(k) as three words, then shifted right.
    const WideProduct low = multiplyWide(wide.low, 10);
    const WideProduct high = multiplyWide(wide.high, 10);
    const std::uint64_t middle = high.low + low.high;
    const std::uint64_t top = high.high + (middle < high.low ? 1 : 0);
    const std::uint64_t shiftedHigh = (top << (64 - shift)) | (middle >> shift);
    const std::uint64_t shiftedLow = (middle << (64 - shift)) | (low.low >> shift);
    // next - shifted, as a 128-bit difference, must be 0, 1 or 2.
    const std::uint64_t differenceLow = next.low - shiftedLow;
    const std::uint64_t borrow = next.low < shiftedLow ? 1 : 0;
    EXPECT_EQ(next.high - shiftedHigh - borrow, 0u) << k + 1;
    EXPECT_LE(differenceLow, 2u) << k + 1;
  }
}

struct DigitsCase {
  double magnitude;
  std::uint64_t digits;
  int exponent;
};

// Values where the product must round the right way: exact ties (to the even
// neighbour), products that are exact, the ends of the range.
TEST(SeventeenDigits, TheProductDecidesTiesAndTheEndsOfTheRange) {
  const DigitsCase cases[] = {
      {1.0, 10000000000000000, 0},
      {2251799813685247.25, 22517998136852472, 15},  // ...72|5: down to even
      {2251799813685247.75, 22517998136852478, 15},  // ...77|5: up to even
      {883781414077969.375, 88378141407796938, 14},  // ...37|5: up to even
      {0.1, 10000000000000001, -1},
      {9.9999999999999995e22, 99999999999999992, 22},
      {std::numeric_limits<double>::max(), 17976931348623157, 308},
      {std::numeric_limits<double>::min(), 22250738585072014, -308},
      {std::numeric_limits<double>::denorm_min(), 49406564584124654, -324},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hexfloat << c.magnitude);
    SeventeenDigits product{};
    ASSERT_TRUE(seventeenDigitsByProduct(c.magnitude, product));
    EXPECT_EQ(product.digits, c.digits);
    EXPECT_EQ(product.exponent, c.exponent);
    const SeventeenDigits conversion = seventeenDigitsByConversion(c.magnitude);
    EXPECT_EQ(conversion.digits, c.digits);
    EXPECT_EQ(conversion.exponent, c.exponent);
  }
}

TEST(SeventeenDigits, TheProductAgreesWithTheConversionWheneverItDecides) {
  std::mt19937_64 random(17);
  int undecided = 0;
  for (int i = 0; i < 200000; ++i) {
    const double magnitude = std::fabs(std::bit_cast<double>(random()));
    if (!std::isfinite(magnitude) || magnitude == 0) {
      continue;
    }
    SeventeenDigits product{};
    if (!seventeenDigitsByProduct(magnitude, product)) {
      ++undecided;
      continue;
    }
    const SeventeenDigits conversion = seventeenDigitsByConversion(magnitude);
    ASSERT_EQ(product.digits, conversion.digits) << std::hexfloat << magnitude;
    ASSERT_EQ(product.exponent, conversion.exponent) << std::hexfloat << magnitude;
  }
  // Undecided cases lie within 2^-62 of a rounding step: practically never.
  EXPECT_LE(undecided, 1);
}

// The typed real read where its paths meet: 19 and 20 significant digits,
// the largest exact integer of a double and the ties above it, the largest
// exact power of ten and the first inexact one, the ends of the wide table,
// denormals and overflow. strtod, with 'd' read as 'e', is the reference.
TEST(ScanRealFastPaths, MatchTheCLibraryWhereThePathsMeet) {
  const char* const texts[] = {
      "9999999999999999999",
      "99999999999999999999",
      "1234567890123456789e-5",
      "9007199254740992",
      "9007199254740993",
      "9007199254740995",
      "18014398509481985",
      "1e22",
      "1e23",
      "123456789e22",
      "3.0e-22",
      "0.1",
      "1e-342",
      "1e-343",
      "2.4703282292062327e-324",
      "2.4703282292062328e-324",
      "4.9406564584124654e-324",
      "2.2250738585072011e-308",
      "2.2250738585072014e-308",
      "1.7976931348623157e308",
      "1.7976931348623159e308",
      "1e308",
      "1e309",
      "0.000000000000000000001",
      "7.2057594037927933e16",
      "1.00000000000000011102230246251565404236316680908203125",
      "-0.0e5",
      "5d-1",
      "+.5E+0001",
  };
  for (const char* text : texts) {
    std::string forC = text;
    for (char& c : forC) {
      if (c == 'd' || c == 'D') {
        c = 'e';
      }
    }
    const double expected = std::strtod(forC.c_str(), nullptr);
    const double scanned = scanReal(text, static_cast<int>(std::string(text).size()));
    EXPECT_EQ(std::bit_cast<std::uint64_t>(scanned), std::bit_cast<std::uint64_t>(expected))
        << text << ": " << std::hexfloat << scanned << " against " << expected;
  }
}

}  // namespace
}  // namespace cmdcode::detail
