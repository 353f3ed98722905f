#include "text/number_scan.hpp"

#include <algorithm>

#include "text/significant_digits.hpp"

namespace cmdcode::detail {

namespace {

bool isBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool isExponentLetter(char c) { return c == 'e' || c == 'E' || c == 'd' || c == 'D'; }

const char* skipBlanks(const char* at, const char* end) {
  while (at != end && isBlank(*at)) {
    ++at;
  }
  return at;
}

const char* skipDigits(const char* at, const char* end) {
  while (at != end && isDigit(*at)) {
    ++at;
  }
  return at;
}

// Reads one optional sign at `at`; true for '-'.
bool takeSign(const char*& at, const char* end) {
  if (at == end || (*at != '+' && *at != '-')) {
    return false;
  }
  return *at++ == '-';
}

// Where a real number lies within the characters, found before any digit is
// converted so that the conversion sees exactly the number's extent.
struct RealExtent {
  bool negative = false;
  const char* integerDigits = nullptr;
  const char* integerEnd = nullptr;
  const char* fractionDigits = nullptr;
  const char* fractionEnd = nullptr;
  bool exponentNegative = false;
  const char* exponentDigits = nullptr;  // null when there is no exponent
  const char* exponentEnd = nullptr;
};

bool findReal(const char* at, const char* end, RealExtent& extent) {
  at = skipBlanks(at, end);
  extent.negative = takeSign(at, end);
  extent.integerDigits = at;
  at = extent.integerEnd = skipDigits(at, end);
  extent.fractionDigits = extent.fractionEnd = at;
  if (at != end && *at == '.') {
    extent.fractionDigits = at + 1;
    at = extent.fractionEnd = skipDigits(at + 1, end);
  }
  if (extent.integerDigits == extent.integerEnd && extent.fractionDigits == extent.fractionEnd) {
    return false;
  }
  // An exponent letter belongs to the number only when digits follow it.
  if (at != end && isExponentLetter(*at)) {
    const char* exponent = at + 1;
    const bool exponentNegative = takeSign(exponent, end);
    const char* exponentEnd = skipDigits(exponent, end);
    if (exponentEnd != exponent) {
      extent.exponentNegative = exponentNegative;
      extent.exponentDigits = exponent;
      extent.exponentEnd = exponentEnd;
    }
  }
  return true;
}

// Any exponent beyond this already drives every possible digit string out of
// the range of doubles; saturating here keeps long exponent runs from
// overflowing while leaving room for the digit counts added to it.
constexpr std::int64_t kExponentCeiling = std::int64_t{1} << 40;

std::int64_t exponentValue(const RealExtent& extent) {
  std::int64_t value = 0;
  for (const char* at = extent.exponentDigits; at != extent.exponentEnd; ++at) {
    value = std::min(value * 10 + (*at - '0'), kExponentCeiling);
  }
  return extent.exponentNegative ? -value : value;
}

}  // namespace

bool startsWithInteger(const char* chars, int count) {
  const char* end = chars + std::max(count, 0);
  const char* at = skipBlanks(chars, end);
  takeSign(at, end);
  return at != end && isDigit(*at);
}

bool startsWithReal(const char* chars, int count) {
  RealExtent extent;
  return findReal(chars, chars + std::max(count, 0), extent);
}

std::int64_t scanInteger(const char* chars, int count) {
  const char* at = chars;
  const char* end = chars + std::max(count, 0);
  at = skipBlanks(at, end);
  const bool negative = takeSign(at, end);
  // Unsigned arithmetic wraps without overflow; 2^32 divides 2^64, so the
  // low 32 bits are those of 32-bit arithmetic.
  std::uint64_t value = 0;
  for (; at != end && isDigit(*at); ++at) {
    value = value * 10 + static_cast<unsigned>(*at - '0');
  }
  if (negative) {
    value = 0 - value;
  }
  return static_cast<std::int64_t>(value);
}

double scanRealByConversion(const char* chars, int count) {
  RealExtent extent;
  if (!findReal(chars, chars + std::max(count, 0), extent)) {
    return 0.0;
  }

  SignificantDigits digits;
  digits.append(extent.integerDigits, extent.integerEnd);
  digits.append(extent.fractionDigits, extent.fractionEnd);
  const std::int64_t scale = exponentValue(extent) - (extent.fractionEnd - extent.fractionDigits);
  return digits.nearest(scale, extent.negative);
}

}  // namespace cmdcode::detail
