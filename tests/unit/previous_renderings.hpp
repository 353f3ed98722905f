// The number renderings as they were before they were made faster, kept
// here only so that a test can hold the new code to the very same output.
// Not to be changed: they are the reference.
#pragma once

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <cstring>

namespace cmdcode::previous {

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

// "00" to "99": two digits per division halve the divisions of writing one
// digit at a time. At namespace scope so that no call copies it.
inline constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// Writes the last `count` digits of `magnitude` so that the final one lands
// at `last`, moving left; the caller has counted them and made room.
template <std::unsigned_integral Unsigned>
inline void writeDigitsBackward(Unsigned magnitude, char* last, int count) {
  for (; count >= 2; count -= 2, last -= 2) {
    const auto pair = static_cast<unsigned>(magnitude % 100u);
    magnitude /= 100u;
    std::memcpy(last - 1, kDigitPairs + 2 * pair, 2);
  }
  if (count == 1) {
    *last = static_cast<char>('0' + magnitude % 10u);
  }
}

// ---- formatSigned, formatUnsigned

inline std::int32_t formatSigned(std::int32_t value, char* buffer, std::int32_t size) {
  // Negating in unsigned arithmetic gives the most negative value its
  // magnitude, 2147483648, which no 32-bit signed integer holds.
  const std::uint32_t magnitude =
      value < 0 ? 0u - static_cast<std::uint32_t>(value) : static_cast<std::uint32_t>(value);
  const std::int32_t digits = decimalDigitCount(magnitude);
  if (digits + 2 > size) {
    return 0;
  }
  writeDigitsBackward(magnitude, buffer + digits, digits);
  buffer[0] = value < 0 ? '-' : ' ';
  buffer[digits + 1] = '\0';
  return digits + 1;
}

inline std::int32_t formatUnsigned(std::uint32_t value, char* buffer, std::int32_t size) {
  const std::int32_t digits = decimalDigitCount(value);
  if (digits + 1 > size) {
    return 0;
  }
  writeDigitsBackward(value, buffer + digits - 1, digits);
  buffer[digits] = '\0';
  return digits;
}

// ---- The console's number texts

constexpr int kShownDigits = 10;

// The largest decimal exponent written in fixed notation; at it the text is
// a whole number and carries no point.
constexpr int kLastFixedExponent = kShownDigits - 1;
constexpr int kFirstFixedExponent = -1;

inline char* appendText(char* out, const char* text) {
  while (*text != '\0') {
    *out++ = *text++;
  }
  return out;
}

// --- Infinities and NaNs -------------------------------------------------

constexpr std::uint64_t kSignBit = std::uint64_t{1} << 63;
constexpr std::uint64_t kExponentBits = std::uint64_t{0x7FF} << 52;
constexpr std::uint64_t kSignificandBits = (std::uint64_t{1} << 52) - 1;
constexpr std::uint64_t kQuietBit = std::uint64_t{1} << 51;

constexpr bool isInfOrNan(std::uint64_t bits) { return (bits & kExponentBits) == kExponentBits; }

// The name after the sign. Invalid arithmetic yields the one NaN with the
// sign set and only the quiet bit in the significand, and that NaN alone is
// named "indefinite".
inline const char* specialName(std::uint64_t bits) {
  const std::uint64_t significand = bits & kSignificandBits;
  if (significand == 0) {
    return "1.#INF";
  }
  if ((significand & kQuietBit) == 0) {
    return "1.#SNAN";
  }
  if ((bits & kSignBit) != 0 && significand == kQuietBit) {
    return "1.#IND";
  }
  return "1.#QNAN";
}

// --- Finite values --------------------------------------------------------

// The value cut to 10 significant digits. The layout is chosen from the
// exponent before that cut, so both exponents are kept.
struct ShownDigits {
  char digits[kShownDigits];
  int exactExponent;    // of the first digit among 17 correctly rounded ones
  int roundedExponent;  // of the first digit after the cut to 10
};

// Rounds twice on purpose, first to 17 digits and then to 10 from the
// eleventh of those: that is the text users of this output are used to, even
// where the second rounding differs from rounding the exact value.
inline ShownDigits shownDigits(double magnitude) {
  // "d.dddddddddddddddde+xxx": 17 significant digits, exactly rounded and
  // free of locale.
  char exact[32];
  const auto result =
      std::to_chars(exact, exact + sizeof exact, magnitude, std::chars_format::scientific, 16);
  const char* exponentText = exact + 19;  // past the digits, the point and 'e'
  int exponent = 0;
  std::from_chars(exponentText + (*exponentText == '+' ? 1 : 0), result.ptr, exponent);

  ShownDigits shown{};
  shown.exactExponent = exponent;
  shown.roundedExponent = exponent;
  shown.digits[0] = exact[0];
  for (int i = 1; i < kShownDigits; ++i) {
    shown.digits[i] = exact[i + 1];
  }

  if (exact[kShownDigits + 1] >= '5') {
    int i = kShownDigits - 1;
    for (; i >= 0 && shown.digits[i] == '9'; --i) {
      shown.digits[i] = '0';
    }
    if (i >= 0) {
      ++shown.digits[i];
    } else {
      // All nines carried out: 9.999999999|9 becomes 1.000000000 times ten.
      shown.digits[0] = '1';
      ++shown.roundedExponent;
    }
  }
  return shown;
}

// The digit standing at 10^power in the rounded value.
inline char digitAt(const ShownDigits& shown, int power) {
  const int index = shown.roundedExponent - power;
  return index >= 0 && index < kShownDigits ? shown.digits[index] : '0';
}

inline char* dropTrailingZeros(char* point, char* end) {
  while (end > point + 1 && end[-1] == '0') {
    --end;
  }
  return end;
}

inline char* writeFixed(const ShownDigits& shown, char* out) {
  for (int power = shown.roundedExponent > 0 ? shown.roundedExponent : 0; power >= 0; --power) {
    *out++ = digitAt(shown, power);
  }
  if (shown.exactExponent == kLastFixedExponent) {
    return out;
  }
  char* point = out;
  *out++ = '.';
  const int fractionDigits = kLastFixedExponent - shown.exactExponent;
  for (int power = -1; power >= -fractionDigits; --power) {
    *out++ = digitAt(shown, power);
  }
  return dropTrailingZeros(point, out);
}

inline char* writeExponential(const ShownDigits& shown, char* out) {
  *out++ = shown.digits[0];
  char* point = out;
  *out++ = '.';
  for (int i = 1; i < kShownDigits; ++i) {
    *out++ = shown.digits[i];
  }
  out = dropTrailingZeros(point, out);
  *out++ = 'e';
  *out++ = shown.roundedExponent < 0 ? '-' : '+';
  const int exponent = shown.roundedExponent < 0 ? -shown.roundedExponent : shown.roundedExponent;
  constexpr int kExponentDigits = 3;  // 1e-324 to 1.8e+308
  writeDigitsBackward(static_cast<unsigned>(exponent), out + kExponentDigits - 1, kExponentDigits);
  return out + kExponentDigits;
}

// ---- The console writers

inline int unsignedText(std::uint64_t value, char* buffer);

inline int integerText(std::int64_t value, char* buffer) {
  if (value >= 0) {
    return unsignedText(static_cast<std::uint64_t>(value), buffer);
  }
  // Unsigned negation reaches the magnitude of the most negative value too.
  buffer[0] = '-';
  return 1 + unsignedText(0 - static_cast<std::uint64_t>(value), buffer + 1);
}

inline int unsignedText(std::uint64_t value, char* buffer) {
  const int digits = decimalDigitCount(value);
  writeDigitsBackward(value, buffer + digits - 1, digits);
  buffer[digits] = '\0';
  return digits;
}

inline int realText(double value, char* buffer) {
  const auto bits = std::bit_cast<std::uint64_t>(value);
  char* out = buffer;
  if (isInfOrNan(bits)) {
    if ((bits & kSignBit) != 0) {
      *out++ = '-';
    }
    out = appendText(out, specialName(bits));
  } else if (value == 0) {
    out = appendText(out, "0.");  // no sign, also for -0.0
  } else {
    if (value < 0) {
      *out++ = '-';
    }
    const ShownDigits shown = shownDigits(std::fabs(value));
    const bool fixed =
        shown.exactExponent >= kFirstFixedExponent && shown.exactExponent <= kLastFixedExponent;
    out = fixed ? writeFixed(shown, out) : writeExponential(shown, out);
  }
  *out = '\0';
  return static_cast<int>(out - buffer);
}

}  // namespace cmdcode::previous
