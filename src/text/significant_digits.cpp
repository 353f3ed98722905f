#include "text/significant_digits.hpp"

#include <algorithm>
#include <charconv>
#include <limits>
#include <system_error>

namespace cmdcode::detail {
namespace {

constexpr std::size_t kMaxExponentText = 21;

double signedInfinity(bool negative) {
  constexpr double kInfinity = std::numeric_limits<double>::infinity();
  return negative ? -kInfinity : kInfinity;
}

double signedZero(bool negative) { return negative ? -0.0 : 0.0; }

}  // namespace

double SignificantDigits::nearest(std::int64_t scale, bool negative) const {
  if (allZero()) {
    return signedZero(negative);
  }
  // The digits as written are below 10^order. The bounds are certain
  // overflow (at least 1 * 10^309) and certain underflow (below 10^-1100,
  // under half the smallest denormal), so the conversion only sees
  // exponents of a few digits.
  const std::int64_t magnitude = scale + static_cast<std::int64_t>(count_) + dropped_;
  if (magnitude > 310) {
    return signedInfinity(negative);
  }
  if (magnitude < -1100) {
    return signedZero(negative);
  }

  char text[kKeptDigits + 2 + kMaxExponentText];
  char* out = std::copy(digits_, digits_ + count_, text);
  std::int64_t exponent = scale + dropped_;
  if (sticky_) {
    *out++ = '1';
    --exponent;
  }
  *out++ = 'e';
  out = std::to_chars(out, text + sizeof text, exponent).ptr;
  double value = 0.0;
  if (std::from_chars(text, out, value).ec == std::errc::result_out_of_range) {
    // Leaves value untouched; the number is either above the largest double
    // (at least 1) or below half the smallest denormal.
    return magnitude > 0 ? signedInfinity(negative) : signedZero(negative);
  }
  return negative ? -value : value;
}

}  // namespace cmdcode::detail
