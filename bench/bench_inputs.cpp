/*
 * Builds the benchmark mixes; each generator seeds its own mt19937_64 with a fixed number, so
 * every run sees the same values. Integer mixes cycle digit counts through withDigitCount and then
 * shuffle, real mixes draw scaled factors or raw bits, and text mixes are assembled by hand or
 * through std::to_chars.
 */
#include "bench_inputs.hpp"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <random>

namespace cmdcode::bench {
namespace {

// A value of exactly `digits` decimal digits, at most `limit`.
std::uint64_t withDigitCount(std::mt19937_64& random, int digits, std::uint64_t limit) {
  // low becomes 10^(digits-1): for 3 digits, low is 100 and high is min(999, limit).
  std::uint64_t low = 1;
  for (int i = 1; i < digits; ++i) {
    low *= 10;
  }
  const std::uint64_t high = std::min(low * 10 - 1, limit);
  // One digit starts at 0 so zero is drawn too; 10 digits with limit 2147483647 gives [1000000000,
  // 2147483647].
  return std::uniform_int_distribution<std::uint64_t>(digits == 1 ? 0 : low, high)(random);
}

}  // namespace

std::vector<std::int32_t> signedAllDigitCounts(std::size_t count) {
  std::mt19937_64 random(1);
  std::vector<std::int32_t> values(count);
  for (std::size_t i = 0; i < count; ++i) {
    // i % 10 + 1 cycles through 1 to 10, so each digit count is equally common.
    const auto magnitude = withDigitCount(random, static_cast<int>(i % 10) + 1, 2147483647);
    // The magnitude is at most 2147483647, so the negated value always fits; -2147483648 is never
    // drawn.
    values[i] = static_cast<std::int32_t>(random() & 1 ? -static_cast<std::int64_t>(magnitude)
                                                       : static_cast<std::int64_t>(magnitude));
  }
  // Shuffling breaks the 1, 2, ..., 10 order of lengths left by the loop.
  std::shuffle(values.begin(), values.end(), random);
  return values;
}

std::vector<std::int32_t> signedSmall(std::size_t count) {
  std::mt19937_64 random(2);
  std::vector<std::int32_t> values(count);
  for (auto& value : values) {
    value = std::uniform_int_distribution<std::int32_t>(-99, 99)(random);
  }
  return values;
}

std::vector<std::uint32_t> unsignedAllDigitCounts(std::size_t count) {
  std::mt19937_64 random(3);
  std::vector<std::uint32_t> values(count);
  for (std::size_t i = 0; i < count; ++i) {
    values[i] = static_cast<std::uint32_t>(
        withDigitCount(random, static_cast<int>(i % 10) + 1, 4294967295));
  }
  std::shuffle(values.begin(), values.end(), random);
  return values;
}

std::vector<std::uint32_t> unsignedSmall(std::size_t count) {
  std::mt19937_64 random(4);
  std::vector<std::uint32_t> values(count);
  for (auto& value : values) {
    value = std::uniform_int_distribution<std::uint32_t>(0, 99)(random);
  }
  return values;
}

std::vector<double> realsAroundFixedRange() {
  std::mt19937_64 random(5);
  std::uniform_real_distribution<double> leading(1.0, 10.0);
  std::uniform_int_distribution<int> exponent(-12, 20);
  std::vector<double> values(kInputs);
  for (auto& value : values) {
    // The sign comes from the low bit of a separate draw.
    value = leading(random) * std::pow(10.0, exponent(random)) * (random() & 1 ? -1 : 1);
  }
  return values;
}

std::vector<double> realsFromBits() {
  std::mt19937_64 random(6);
  std::vector<double> values;
  // Bit patterns with an all-ones exponent (infinities and NaNs) are dropped, so the loop runs
  // until kInputs finite values are kept.
  while (values.size() < kInputs) {
    const double value = std::bit_cast<double>(random());
    if (std::isfinite(value)) {
      values.push_back(value);
    }
  }
  return values;
}

std::vector<std::string> typicalRealTexts() {
  std::mt19937_64 random(7);
  std::vector<std::string> texts(kInputs);
  for (auto& text : texts) {
    const bool negative = random() % 4 == 0;
    const int integerDigits = static_cast<int>(random() % 6) + 1;
    const int fractionDigits = static_cast<int>(random() % 5);  // 0: no point
    if (negative) {
      text += '-';
    }
    // UINT64_MAX as limit leaves the digit count, 1 to 6, as the only bound.
    text += std::to_string(withDigitCount(random, integerDigits, UINT64_MAX));
    if (fractionDigits > 0) {
      text += '.';
      for (int i = 0; i < fractionDigits; ++i) {
        text += static_cast<char>('0' + random() % 10);
      }
    }
    if (random() % 5 == 0) {
      text += 'e';
      // An exponent from -20 to 20, written without a plus sign.
      text += std::to_string(static_cast<int>(random() % 41) - 20);
    }
  }
  return texts;
}

std::vector<std::string> longRealTexts() {
  std::vector<std::string> texts;
  for (const double value : realsFromBits()) {
    char text[32];
    const auto end =
        std::to_chars(text, text + sizeof text, std::fabs(value), std::chars_format::scientific, 16)
            .ptr;
    texts.emplace_back(text, end);
  }
  return texts;
}

std::vector<std::string> exponentRealTexts() {
  std::mt19937_64 random(8);
  std::vector<std::string> texts(kInputs);
  for (auto& text : texts) {
    if (random() % 2 == 0) {
      text += '-';
    }
    // One draw in three gives 17 digits; otherwise a second draw gives 1 to 16.
    const int digits = random() % 3 == 0 ? 17 : static_cast<int>(random() % 16) + 1;
    // The point goes before digit `point`; 0 or `digits` never matches i, leaving an integer. With
    // 5 digits and point 2: "12.345".
    const int point = static_cast<int>(random() % static_cast<unsigned>(digits + 1));
    // The first digit is 1 to 9, so no text has a leading zero.
    text += static_cast<char>('1' + random() % 9);
    for (int i = 1; i < digits; ++i) {
      if (i == point) {
        text += '.';
      }
      text += static_cast<char>('0' + random() % 10);
    }
    if (random() % 4 != 0) {
      // Exponents run from -99 to 99; the sign is written explicitly, '+' for zero.
      const int exponent = static_cast<int>(random() % 199) - 99;
      text += random() % 2 == 0 ? 'e' : 'E';
      text += exponent < 0 ? '-' : '+';
      text += std::to_string(exponent < 0 ? -exponent : exponent);
    }
  }
  return texts;
}

}  // namespace cmdcode::bench
