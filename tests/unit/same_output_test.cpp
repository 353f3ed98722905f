// The faster number code against the code it replaced: ten million random
// values of each kind must come out byte for byte and bit for bit the same.
// Unoptimised and sanitizer builds run a tenth of that by default; set
// CMDCODE_SAME_OUTPUT_COUNT to choose the count (the full run:
// CMDCODE_SAME_OUTPUT_COUNT=10000000).
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include "cmdcode/decimal.hpp"
#include "previous_renderings.hpp"
#include "text/number_scan.hpp"
#include "text/number_text.hpp"

namespace cmdcode {
namespace {

long sameOutputCount() {
  if (const char* count = std::getenv("CMDCODE_SAME_OUTPUT_COUNT")) {
    return std::atol(count);
  }
#if defined(__OPTIMIZE__) && !defined(__SANITIZE_ADDRESS__)
  return 10000000;
#else
  return 1000000;
#endif
}

// Doubles drawn so that every path is taken often: any bit pattern (NaNs,
// infinities and denormals included), the values people print, values a
// hair from a rounding step of the tenth digit, values whose decimal
// expansion ends in a tie at the seventeenth digit, and short decimals.
double drawDouble(std::mt19937_64& random) {
  switch (random() % 5) {
    case 0:
      return std::bit_cast<double>(random());
    case 1: {
      const double leading = 1.0 + static_cast<double>(random() % 9000000000) / 1e9;
      const int exponent = static_cast<int>(random() % 34) - 13;
      return leading * std::pow(10.0, exponent) * (random() & 1 ? -1 : 1);
    }
    case 2: {
      // d.ddddddddd5 times a power of ten, moved by a few units in the last place.
      const auto digits = static_cast<double>(1000000000 + random() % 9000000000);
      double value = (digits + 0.5) * std::pow(10.0, static_cast<int>(random() % 60) - 30);
      for (int steps = static_cast<int>(random() % 7) - 3; steps != 0;
           steps += steps < 0 ? 1 : -1) {
        value = std::nextafter(value, steps < 0 ? 0.0 : INFINITY);
      }
      return value;
    }
    case 3: {
      // 2^47 to 2^56 with fraction bits: 18 significant digits and more.
      const std::uint64_t significand = (std::uint64_t{1} << 52) | (random() >> 12);
      return std::ldexp(static_cast<double>(significand), static_cast<int>(random() % 10) - 5);
    }
    default:
      return static_cast<double>(static_cast<std::int64_t>(random() % 2000001) - 1000000) /
             std::pow(10.0, static_cast<int>(random() % 7));
  }
}

TEST(SameOutput, RealTextOfRandomDoubles) {
  std::mt19937_64 random(101);
  const long count = sameOutputCount();
  long differences = 0;
  for (long i = 0; i < count; ++i) {
    const double value = drawDouble(random);
    std::array<char, detail::kMaxRealText + 1> before{};
    std::array<char, detail::kMaxRealText + 1> after{};
    const int beforeLength = previous::realText(value, before.data());
    const int afterLength = detail::realText(value, after.data());
    if (beforeLength != afterLength || before != after) {
      if (++differences <= 10) {
        ADD_FAILURE() << std::hexfloat << value << ": " << before.data() << " became "
                      << after.data();
      }
    }
  }
  EXPECT_EQ(differences, 0) << "of " << count;
}

// Number texts as typed: blanks, a sign, 1 to 24 digits with or without a
// point anywhere among them, sometimes an exponent with any of its letters;
// and the console's own 10-digit texts read back.
std::string drawRealText(std::mt19937_64& random) {
  std::string text;
  if (random() % 8 == 0) {
    text += " \t"[random() % 2];
  }
  if (random() % 3 == 0) {
    text += "+-"[random() % 2];
  }
  const int digits = 1 + static_cast<int>(random() % 24);
  const int point = static_cast<int>(random() % (digits + 2)) - 1;  // -1: no point
  for (int i = 0; i < digits; ++i) {
    if (i == point) {
      text += '.';
    }
    // Runs of zeros at either end are common in typed numbers.
    text += random() % 4 == 0 ? '0' : static_cast<char>('0' + random() % 10);
  }
  if (point == digits) {
    text += '.';
  }
  if (random() % 3 == 0) {
    text += "eEdD"[random() % 4];
    if (random() % 2 == 0) {
      text += "+-"[random() % 2];
    }
    const int exponentDigits = static_cast<int>(random() % 4);  // 0: a letter alone
    for (int i = 0; i < exponentDigits; ++i) {
      text += static_cast<char>('0' + random() % 10);
    }
  }
  return text;
}

TEST(SameOutput, TypedRealReadOfRandomTexts) {
  std::mt19937_64 random(202);
  const long count = sameOutputCount();
  long differences = 0;
  for (long i = 0; i < count; ++i) {
    std::string text;
    if (i % 4 == 0) {
      char shown[detail::kMaxRealText + 1];
      text.assign(shown, static_cast<std::size_t>(detail::realText(drawDouble(random), shown)));
    } else {
      text = drawRealText(random);
    }
    const auto length = static_cast<int>(text.size());
    const double before = detail::scanRealByConversion(text.data(), length);
    const double after = detail::scanReal(text.data(), length);
    if (std::bit_cast<std::uint64_t>(before) != std::bit_cast<std::uint64_t>(after)) {
      if (++differences <= 10) {
        ADD_FAILURE() << '"' << text << "\": " << std::hexfloat << before << " became " << after;
      }
    }
  }
  EXPECT_EQ(differences, 0) << "of " << count;
}

// Uniform bits favour ten-digit values; a uniform digit count covers the
// short ones as often.
std::uint32_t drawInteger(std::mt19937_64& random) {
  if (random() & 1) {
    return static_cast<std::uint32_t>(random());
  }
  std::uint64_t limit = 10;
  for (int digits = static_cast<int>(random() % 10); digits > 0; --digits) {
    limit *= 10;
  }
  return static_cast<std::uint32_t>(random() % limit);
}

TEST(SameOutput, IntegerTextsOfRandomIntegers) {
  std::mt19937_64 random(303);
  const long count = sameOutputCount();
  long differences = 0;
  auto compare = [&](const auto& before, const auto& after, int beforeResult, int afterResult,
                     const char* what, std::uint64_t value) {
    if (beforeResult != afterResult || before != after) {
      if (++differences <= 10) {
        ADD_FAILURE() << what << " of " << value << " changed";
      }
    }
  };
  for (long i = 0; i < count; ++i) {
    const std::uint32_t value = drawInteger(random);
    const auto size = static_cast<std::int32_t>(random() % 16) - 2;  // room -2 to 13

    std::array<char, 16> before;
    std::array<char, 16> after;
    before.fill('#');
    after.fill('#');
    const auto signedValue = static_cast<std::int32_t>(value);
    compare(before, after, previous::formatSigned(signedValue, before.data(), size),
            formatSigned(signedValue, after.data(), size), "formatSigned", value);
    before.fill('#');
    after.fill('#');
    compare(before, after, previous::formatUnsigned(value, before.data(), size),
            formatUnsigned(value, after.data(), size), "formatUnsigned", value);

    // The console's 64-bit texts share the digit writer.
    const auto wide = static_cast<std::int64_t>(random() >> (random() % 64));
    std::array<char, detail::kMaxIntegerText + 1> wideBefore{};
    std::array<char, detail::kMaxIntegerText + 1> wideAfter{};
    const std::int64_t signedWide = random() & 1 ? -wide : wide;
    compare(wideBefore, wideAfter, previous::integerText(signedWide, wideBefore.data()),
            detail::integerText(signedWide, wideAfter.data()), "integerText",
            static_cast<std::uint64_t>(signedWide));
  }
  EXPECT_EQ(differences, 0) << "of " << count;
}

}  // namespace
}  // namespace cmdcode
