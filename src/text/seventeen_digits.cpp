#include "text/seventeen_digits.hpp"

#include <bit>
#include <charconv>

#include "text/wide_multiply.hpp"
#include "text/wide_powers_of_ten.hpp"

namespace cmdcode::detail {
namespace {

constexpr std::uint64_t kTenTo16 = 10000000000000000;
constexpr std::uint64_t kTenTo17 = 100000000000000000;
constexpr std::uint64_t kHalf = std::uint64_t{1} << 63;  // one half, in 2^-64 units
constexpr int kLastExactWidePower = 55;                  // 5^55 < 2^128

// floor(x * log10(2)) for |x| up to 1100; 78913 / 2^18 is log10(2) close
// enough over that range.
constexpr int floorLog10OfPowerOfTwo(int x) { return (x * 78913) >> 18; }

// How the part after the last kept digit compares with one half, from the
// digit dropped (0 to 9, when the product gave one digit too many) and the
// first 64 bits of the fraction beyond it. An inexact product lies at most
// two units of those 64 bits below the exact value; an exact one settles
// ties, which go to the even neighbour.
enum class Tail { kBelowHalf, kAboveHalf, kTie, kUndecided };

Tail tailWithoutDroppedDigit(std::uint64_t fraction, bool exact) {
  if (fraction > kHalf) {
    return Tail::kAboveHalf;
  }
  if (exact) {
    return fraction == kHalf ? Tail::kTie : Tail::kBelowHalf;
  }
  if (fraction < kHalf - 1) {
    return Tail::kBelowHalf;  // even two units more stay below
  }
  return Tail::kUndecided;
}

Tail tailWithDroppedDigit(unsigned dropped, std::uint64_t fraction, bool exact) {
  if (dropped > 5 || (dropped == 5 && fraction != 0)) {
    return Tail::kAboveHalf;
  }
  if (exact) {
    return dropped == 5 ? Tail::kTie : Tail::kBelowHalf;
  }
  if (dropped < 4 || (dropped == 4 && fraction < ~std::uint64_t{0} - 1)) {
    return Tail::kBelowHalf;
  }
  return Tail::kUndecided;  // a tie, or a hair below one
}

}  // namespace

bool seventeenDigitsByProduct(double magnitude, SeventeenDigits& out) {
  // magnitude = significand * 2^binaryExponent, the significand's top bit
  // set, so magnitude lies in [2^(binaryExponent + 63), 2^(binaryExponent + 64)).
  const auto bits = std::bit_cast<std::uint64_t>(magnitude);
  const auto field = static_cast<int>(bits >> 52);
  std::uint64_t significand = bits & ((std::uint64_t{1} << 52) - 1);
  int binaryExponent = -1074;
  if (field != 0) {
    significand |= std::uint64_t{1} << 52;
    binaryExponent = field - 1075;
  }
  const int shift = std::countl_zero(significand);
  significand <<= shift;
  binaryExponent -= shift;

  // The first digit's exponent is this estimate or one more, so scaling by
  // 10^(16 - estimate) leaves 17 or 18 digits before the point.
  const int estimate = floorLog10OfPowerOfTwo(binaryExponent + 63);
  const int scale = 16 - estimate;
  const WidePower& power = widePowerOfTen(scale);

  // The top 128 bits of the 192-bit product significand * power.
  const WideProduct upper = multiplyWide(significand, power.high);
  const WideProduct lower = multiplyWide(significand, power.low);
  const std::uint64_t productLow = upper.low + lower.high;
  const std::uint64_t productHigh = upper.high + (productLow < upper.low ? 1 : 0);

  // magnitude * 10^scale = product * 2^-point; the integer part has 54 to
  // 60 bits, so the point lies 3 to 10 bits into the high word.
  const int point = -(binaryExponent + wideBinaryExponent(scale) + 64);
  const int pointInHigh = point - 64;
  const std::uint64_t integer = productHigh >> pointInHigh;
  const std::uint64_t fraction = (productHigh << (64 - pointInHigh)) | (productLow >> pointInHigh);

  // The product is exact when the power of ten is (10^0 to 10^55 fit in 128
  // bits) and no bit of it was left out.
  const bool exact = scale >= 0 && scale <= kLastExactWidePower && lower.low == 0 &&
                     (productLow & ((std::uint64_t{1} << pointInHigh) - 1)) == 0;

  std::uint64_t digits = integer;
  int exponent = estimate;
  Tail tail;
  if (integer >= kTenTo17) {
    digits = integer / 10;
    ++exponent;
    tail = tailWithDroppedDigit(static_cast<unsigned>(integer % 10), fraction, exact);
  } else {
    tail = tailWithoutDroppedDigit(fraction, exact);
  }
  if (tail == Tail::kUndecided) {
    return false;
  }
  const bool up = tail == Tail::kAboveHalf || (tail == Tail::kTie && digits % 2 == 1);
  if (up && ++digits == kTenTo17) {
    digits = kTenTo16;  // 99999999999999999.5 and up: one digit more
    ++exponent;
  }
  out = {digits, exponent};
  return true;
}

SeventeenDigits seventeenDigitsByConversion(double magnitude) {
  // "d.dddddddddddddddde+xxx", free of locale.
  char text[32];
  const auto* const end =
      std::to_chars(text, text + sizeof text, magnitude, std::chars_format::scientific, 16).ptr;
  SeventeenDigits result{static_cast<std::uint64_t>(text[0] - '0'), 0};
  for (int i = 2; i < 18; ++i) {
    result.digits = result.digits * 10 + static_cast<unsigned>(text[i] - '0');
  }
  const char* exponentText = text + 19;  // past the digits, the point and 'e'
  std::from_chars(exponentText + (*exponentText == '+' ? 1 : 0), end, result.exponent);
  return result;
}

}  // namespace cmdcode::detail
