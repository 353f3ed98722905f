// The typed real read's fast path: one pass over the characters gathers up
// to 19 significant digits into an integer w and a power of ten q, then
// w * 10^q is rounded to the nearest double exactly, by one floating-point
// operation when both factors are exact doubles, else from a 64 x 128-bit
// product with a power of ten (the Eisel-Lemire method). What neither
// settles goes to the conversion path.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#include "text/number_scan.hpp"
#include "text/wide_multiply.hpp"
#include "text/wide_powers_of_ten.hpp"

namespace cmdcode::detail {
namespace {

constexpr int kMaxExactDigits = 19;  // every 19-digit integer fits in 64 bits

bool isDigit(char c) { return static_cast<unsigned char>(c - '0') < 10; }

// Up to kMaxExactDigits significant digits as one integer.
struct SignificantDigits {
  std::uint64_t value = 0;
  int count = 0;
};

// True when all eight characters of `chunk` (little-endian) are digits: each
// byte's high half is 3, also after adding 6, which pushes ':' to '?' over.
constexpr bool eightDigits(std::uint64_t chunk) {
  constexpr std::uint64_t kHigh = 0xF0F0F0F0F0F0F0F0;
  constexpr std::uint64_t kThrees = 0x3030303030303030;
  return (chunk & kHigh) == kThrees && ((chunk + 0x0606060606060606) & kHigh) == kThrees;
}

// The value of eight digit characters, the first in the lowest byte: pairs,
// then quadruples, then the whole, each step one multiplication for all lanes.
constexpr std::uint64_t valueOfEightDigits(std::uint64_t chunk) {
  chunk -= 0x3030303030303030;
  chunk = (chunk * 10 + (chunk >> 8)) & 0x00FF00FF00FF00FF;
  chunk = (chunk * 100 + (chunk >> 16)) & 0x0000FFFF0000FFFF;
  return (chunk * 10000 + (chunk >> 32)) & 0xFFFFFFFF;
}

// Reads the run of digits at `at` into `digits`, eight at a time where it
// can; `runLength` gets the number of characters read. False when the
// digits hold more significant ones than fit.
inline bool takeDigits(const char*& at, const char* end, SignificantDigits& digits,
                       int& runLength) {
  const char* const start = at;
  if (digits.count == 0) {
    while (at != end && *at == '0') {
      ++at;  // not significant
    }
  }
  // Whole chunks of eight first; once a chunk holds something else, fewer
  // than eight digits are left, and they go one by one.
  if constexpr (std::endian::native == std::endian::little) {
    while (end - at >= 8 && digits.count <= kMaxExactDigits - 8) {
      std::uint64_t chunk;
      std::memcpy(&chunk, at, 8);
      if (!eightDigits(chunk)) {
        break;
      }
      digits.value = digits.value * 100000000 + valueOfEightDigits(chunk);
      digits.count += 8;
      at += 8;
    }
  }
  for (; at != end && isDigit(*at); ++at) {
    if (++digits.count > kMaxExactDigits) {
      return false;
    }
    digits.value = digits.value * 10 + static_cast<unsigned>(*at - '0');
  }
  runLength = static_cast<int>(at - start);
  return true;
}

// 10^0 to 10^22: exact doubles, since 5^22 < 2^53.
constexpr double kExactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                        1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr int kLastExactPower = 22;

// w * 10^q when both are exact doubles: one correctly rounded operation.
bool byExactOperation(std::uint64_t w, std::int64_t q, double& value) {
  if (w > (std::uint64_t{1} << 53) || q < -kLastExactPower || q > kLastExactPower) {
    return false;
  }
  const auto exact = static_cast<double>(w);
  value = q >= 0 ? exact * kExactPowersOfTen[q] : exact / kExactPowersOfTen[-q];
  return true;
}

// w * 10^q, w non-zero, as a normal double from the top bits of
// w * 10^q's 128-bit significand. False when the bits at hand cannot settle
// the rounding, or the result would be denormal or infinite.
bool byWideProduct(std::uint64_t w, std::int64_t q, double& value) {
  if (q < kFirstWidePower || q > 308) {
    return false;
  }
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
    if (low < product.low) {
      ++product.high;
    }
    product.low = low;
    // What is still left out is under two units of the low word; a carry
    // from it could still change the result.
    if ((product.high & 0x1FF) == 0x1FF && product.low >= ~std::uint64_t{0} - 1) {
      return false;
    }
  }

  const int top = static_cast<int>(product.high >> 63);
  const int dropped = 9 + top;
  std::uint64_t mantissa = product.high >> dropped;  // 54 bits, the rounding bit last
  // A rounding bit with only zeros after it may be an exact tie, to be
  // rounded to even, or lie above it by what the product leaves out.
  const bool restZero =
      product.low == 0 && (product.high & ((std::uint64_t{1} << dropped) - 1)) == 0;
  if (restZero && (mantissa & 3) == 1) {
    return false;
  }

  int biasedExponent = wideBinaryExponent(static_cast<int>(q)) + top - leadingZeros + 1213;
  mantissa = (mantissa + (mantissa & 1)) >> 1;
  if (mantissa == std::uint64_t{1} << 53) {
    mantissa >>= 1;
    ++biasedExponent;
  }
  if (biasedExponent <= 0 || biasedExponent >= 0x7FF) {
    return false;
  }
  const std::uint64_t bits = static_cast<std::uint64_t>(biasedExponent) << 52 |
                             (mantissa & ((std::uint64_t{1} << 52) - 1));
  value = std::bit_cast<double>(bits);
  return true;
}

}  // namespace

double scanReal(const char* chars, int count) {
  const char* at = chars;
  const char* const end = chars + std::max(count, 0);
  while (at != end && (*at == ' ' || (*at >= '\t' && *at <= '\r'))) {
    ++at;
  }
  bool negative = false;
  if (at != end && (*at == '+' || *at == '-')) {
    negative = *at++ == '-';
  }

  // w holds the significant digits, leading zeros left out; q starts by
  // counting the fraction digits against them.
  SignificantDigits digits;
  std::int64_t q = 0;
  int integerDigits = 0;
  int fractionDigits = 0;
  if (!takeDigits(at, end, digits, integerDigits)) {
    return scanRealByConversion(chars, count);
  }
  if (at != end && *at == '.') {
    ++at;
    if (!takeDigits(at, end, digits, fractionDigits)) {
      return scanRealByConversion(chars, count);
    }
    q = -fractionDigits;
  }
  const bool anyDigit = integerDigits + fractionDigits > 0;
  const std::uint64_t w = digits.value;
  if (!anyDigit) {
    return 0.0;
  }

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
        if (value > 100000) {
          return scanRealByConversion(chars, count);
        }
        value = value * 10 + (*exponent - '0');
      }
      q += exponentNegative ? -value : value;
    }
  }

  double value = 0.0;
  if (w == 0) {
    return negative ? -0.0 : 0.0;
  }
  if (!byExactOperation(w, q, value) && !byWideProduct(w, q, value)) {
    return scanRealByConversion(chars, count);
  }
  return negative ? -value : value;
}

}  // namespace cmdcode::detail
