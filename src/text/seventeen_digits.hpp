// The first 17 significant decimal digits of a double, correctly rounded:
// enough to tell every double apart, and the form the console's 10-digit
// text is cut from. Internal to the library.
#pragma once

#include <cstdint>

namespace cmdcode::detail {

struct SeventeenDigits {
  std::uint64_t digits;  // 10^16 to 10^17 - 1
  int exponent;          // decimal exponent of the first digit
};

// For a finite positive double: the digits from one 64 x 128-bit product
// with a power of ten. False, and `out` untouched, in the rare case that
// the product, which may fall short of the exact value by a few units of
// 2^-64 of the last digit, cannot tell on which side of a rounding
// boundary the value lies (exact ties among them).
bool seventeenDigitsByProduct(double magnitude, SeventeenDigits& out);

// The same digits through the standard library's exact conversion: slower,
// and decides every case.
SeventeenDigits seventeenDigitsByConversion(double magnitude);

inline SeventeenDigits seventeenDigits(double magnitude) {
  SeventeenDigits result;
  if (seventeenDigitsByProduct(magnitude, result)) {
    return result;
  }
  return seventeenDigitsByConversion(magnitude);
}

}  // namespace cmdcode::detail
