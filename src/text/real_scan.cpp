// The typed real read's fast path: one pass over the characters gathers up
// to 19 significant digits into an integer w and a power of ten q, then
// w * 10^q is rounded to the nearest double exactly, by one floating-point
// operation when both factors are exact doubles, else from a 64 x 128-bit
// product with a power of ten (the Eisel-Lemire method). What neither
// settles goes to the conversion path.
#include <algorithm>
#include <bit>
#include <cstdint>

#include "text/number_scan.hpp"
#include "text/wide_multiply.hpp"
#include "text/wide_powers_of_ten.hpp"

namespace cmdcode::detail {
namespace {

constexpr int kMaxExactDigits = 19;  // every 19-digit integer fits in 64 bits

bool isDigit(char c) { return static_cast<unsigned char>(c - '0') < 10; }

// 10^0 to 10^22: exact doubles, since 5^22 < 2^53.
constexpr double kExactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                        1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr int kLastExactPower = 22;

// w * 10^q when both are exact doubles: one correctly rounded operation.
bool byExactOperation(std::uint64_t w, std::int64_t q, double& value) {
  if (w > (std::uint64_t{1} << 53) || q < -kLastExactPower || q > kLastExactPower) return false;
  const auto exact = static_cast<double>(w);
  value = q >= 0 ? exact * kExactPowersOfTen[q] : exact / kExactPowersOfTen[-q];
  return true;
}

// w * 10^q, w non-zero, as a normal double from the top bits of
// w * 10^q's 128-bit significand. False when the bits at hand cannot settle
// the rounding, or the result would be denormal or infinite.
bool byWideProduct(std::uint64_t w, std::int64_t q, double& value) {
  if (q < kFirstWidePower || q > 308) return false;
  const WidePower& power = widePowerOfTen(static_cast<int>(q));
  const int leadingZeros = std::countl_zero(w);
  const std::uint64_t normalized = w << leadingZeros;

  // The product normalized * power lies in [2^190, 2^192); its top word
  // holds the 53 bits of the result, a rounding bit and 9 or 10 bits more.
  WideProduct product = multiplyWide(normalized, power.high);
  if ((product.high & 0x1FF) == 0x1FF) {
    // The low word of the power could carry into those 9 bits: add it.
    const WideProduct lower = multiplyWide(normalized, power.low);
    const std::uint64_t low = product.low + lower.high;
    if (low < product.low) ++product.high;
    product.low = low;
    // What is still left out is under two units of the low word; a carry
    // from it could still change the result.
    if ((product.high & 0x1FF) == 0x1FF && product.low >= ~std::uint64_t{0} - 1) return false;
  }

  const int top = static_cast<int>(product.high >> 63);
  const int dropped = 9 + top;
  std::uint64_t mantissa = product.high >> dropped;  // 54 bits, the rounding bit last
  // A rounding bit with only zeros after it may be an exact tie, to be
  // rounded to even, or lie above it by what the product leaves out.
  const bool restZero =
      product.low == 0 && (product.high & ((std::uint64_t{1} << dropped) - 1)) == 0;
  if (restZero && (mantissa & 3) == 1) return false;

  int biasedExponent = wideBinaryExponent(static_cast<int>(q)) + top - leadingZeros + 1213;
  mantissa = (mantissa + (mantissa & 1)) >> 1;
  if (mantissa == std::uint64_t{1} << 53) {
    mantissa >>= 1;
    ++biasedExponent;
  }
  if (biasedExponent <= 0 || biasedExponent >= 0x7FF) return false;
  const std::uint64_t bits = static_cast<std::uint64_t>(biasedExponent) << 52 |
                             (mantissa & ((std::uint64_t{1} << 52) - 1));
  value = std::bit_cast<double>(bits);
  return true;
}

}  // namespace

double scanReal(const char* chars, int count) {
  const char* at = chars;
  const char* const end = chars + std::max(count, 0);
  while (at != end && (*at == ' ' || (*at >= '\t' && *at <= '\r'))) ++at;
  bool negative = false;
  if (at != end && (*at == '+' || *at == '-')) negative = *at++ == '-';

  // w holds the significant digits, leading zeros left out; q counts the
  // fraction digits against them.
  std::uint64_t w = 0;
  int significant = 0;
  std::int64_t q = 0;
  bool anyDigit = false;
  for (; at != end && isDigit(*at); ++at) {
    anyDigit = true;
    if (w == 0 && *at == '0') continue;
    if (++significant > kMaxExactDigits) return scanRealByConversion(chars, count);
    w = w * 10 + static_cast<unsigned>(*at - '0');
  }
  if (at != end && *at == '.') {
    for (++at; at != end && isDigit(*at); ++at) {
      anyDigit = true;
      --q;
      if (w == 0 && *at == '0') continue;
      if (++significant > kMaxExactDigits) return scanRealByConversion(chars, count);
      w = w * 10 + static_cast<unsigned>(*at - '0');
    }
  }
  if (!anyDigit) return 0.0;

  // An exponent belongs to the number only when digits follow its letter.
  if (at != end && (*at == 'e' || *at == 'E' || *at == 'd' || *at == 'D')) {
    const char* exponent = at + 1;
    bool exponentNegative = false;
    if (exponent != end && (*exponent == '+' || *exponent == '-')) {
      exponentNegative = *exponent++ == '-';
    }
    if (exponent != end && isDigit(*exponent)) {
      // Past a few digits the result is zero or infinity whatever the
      // digits; the conversion path settles those.
      std::int64_t value = 0;
      for (; exponent != end && isDigit(*exponent); ++exponent) {
        if (value > 100000) return scanRealByConversion(chars, count);
        value = value * 10 + (*exponent - '0');
      }
      q += exponentNegative ? -value : value;
    }
  }

  double value = 0.0;
  if (w == 0) return negative ? -0.0 : 0.0;
  if (!byExactOperation(w, q, value) && !byWideProduct(w, q, value)) {
    return scanRealByConversion(chars, count);
  }
  return negative ? -value : value;
}

}  // namespace cmdcode::detail
