/*
 * Tests the bounded decimal renderings formatSigned, formatInt and formatUnsigned. Every buffer
 * starts filled with '#', so expectRendering can prove two things: a success writes the text, its
 * terminator and nothing past them, and a refusal returns 0 and writes no byte. Parameterised
 * tables pin the exact room at each edge. Boundary loops take the needed room from std::to_string
 * and try it and one byte less. A table rendered in constant evaluation is then compared with the
 * run-time output.
 */
#include "cmdcode/decimal.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "unit/row_names.hpp"

namespace cmdcode {
namespace {

// No rendering writes '#' (only digits, ' ', '-' and '\0'), so any byte that differs from it after
// a call was written by that call.
constexpr char kUntouched = '#';
using Buffer = std::array<char, 24>;

Buffer untouchedBuffer() {
  Buffer buffer;
  buffer.fill(kUntouched);
  return buffer;
}

// Checks a rendering against the text it should have written: the text and
// its terminator, and not one byte more; or, when nothing should fit, no byte
// at all.
void expectRendering(const Buffer& buffer, std::int32_t result, const char* text) {
  if (text == nullptr) {
    EXPECT_EQ(result, 0);
    for (std::size_t i = 0; i < buffer.size(); ++i) {
      EXPECT_EQ(buffer[i], kUntouched) << "byte " << i << " written by a failed rendering";
    }
    return;
  }
  const std::string expected(text);
  ASSERT_EQ(result, static_cast<std::int32_t>(expected.size()));
  EXPECT_EQ(std::string(buffer.data(), expected.size()), expected);
  EXPECT_EQ(buffer[expected.size()], '\0');
  for (std::size_t i = expected.size() + 1; i < buffer.size(); ++i) {
    EXPECT_EQ(buffer[i], kUntouched) << "byte " << i << " written past the terminator";
  }
}

// size is the room passed, terminator included; zero, negative and INT32_MIN rooms are rows that
// must be refused.
struct SignedCase {
  std::int32_t value;
  std::int32_t size;
  const char* text;  // null: nothing fits
};

class DecimalSigned : public testing::TestWithParam<SignedCase> {};

TEST_P(DecimalSigned, WritesSignAndDigitsThatFit) {
  const SignedCase& c = GetParam();
  Buffer buffer = untouchedBuffer();
  expectRendering(buffer, formatSigned(c.value, buffer.data(), c.size), c.text);
}

// Both buffers start alike, so comparing them whole also proves the int entry writes the same
// bytes and leaves the same ones untouched.
TEST_P(DecimalSigned, IsTheSameThroughTheIntEntry) {
  const SignedCase& c = GetParam();
  Buffer direct = untouchedBuffer();
  Buffer forwarded = untouchedBuffer();
  EXPECT_EQ(formatInt(c.value, forwarded.data(), c.size),
            formatSigned(c.value, direct.data(), c.size));
  EXPECT_EQ(forwarded, direct);
}

// A signed text always has a sign column, so 0 needs 3 bytes (' ', '0', '\0'): room 3 fits and
// room 2 fails. INT32_MIN is written as -2147483647 - 1 because the literal 2147483648 has no int
// type; its 11 characters need 12 bytes.
INSTANTIATE_TEST_SUITE_P(
    Sizes, DecimalSigned,
    testing::Values(SignedCase{0, 20, " 0"}, SignedCase{0, 3, " 0"}, SignedCase{0, 2, nullptr},
                    SignedCase{0, 0, nullptr}, SignedCase{0, -5, nullptr},
                    SignedCase{0, std::numeric_limits<std::int32_t>::min(), nullptr},
                    SignedCase{7, 20, " 7"}, SignedCase{-7, 20, "-7"}, SignedCase{-7, 2, nullptr},
                    SignedCase{9, 20, " 9"}, SignedCase{10, 20, " 10"}, SignedCase{99, 20, " 99"},
                    SignedCase{100, 20, " 100"}, SignedCase{-100, 20, "-100"},
                    SignedCase{999999999, 20, " 999999999"},
                    SignedCase{1000000000, 20, " 1000000000"}, SignedCase{123, 5, " 123"},
                    SignedCase{123, 4, nullptr}, SignedCase{2147483647, 12, " 2147483647"},
                    SignedCase{2147483647, 11, nullptr}, SignedCase{-2147483647, 20, "-2147483647"},
                    SignedCase{-2147483647 - 1, 20, "-2147483648"},
                    SignedCase{-2147483647 - 1, 12, "-2147483648"},
                    SignedCase{-2147483647 - 1, 11, nullptr},
                    SignedCase{1953068401, 20, " 1953068401"}),
    test::RowNames{[](const SignedCase& c) {
      // Rows are named by value and room, e.g. "123 in 4".
      return std::to_string(c.value) + " in " + std::to_string(c.size);
    }});

// Unsigned texts have no sign column, so a value needs its digits plus the terminator.
struct UnsignedCase {
  std::uint32_t value;
  std::int32_t size;
  const char* text;  // null: nothing fits
};

class DecimalUnsigned : public testing::TestWithParam<UnsignedCase> {};

TEST_P(DecimalUnsigned, WritesTheDigitsWhenTheyFit) {
  const UnsignedCase& c = GetParam();
  Buffer buffer = untouchedBuffer();
  expectRendering(buffer, formatUnsigned(c.value, buffer.data(), c.size), c.text);
}

// 4294967295 has 10 digits, so it fits in 11 and is refused in 10; 0 needs 2.
INSTANTIATE_TEST_SUITE_P(Sizes, DecimalUnsigned,
                         testing::Values(UnsignedCase{0, 2, "0"}, UnsignedCase{0, 1, nullptr},
                                         UnsignedCase{0, 0, nullptr}, UnsignedCase{0, -1, nullptr},
                                         UnsignedCase{7, 2, "7"}, UnsignedCase{123, 4, "123"},
                                         UnsignedCase{123, 3, nullptr},
                                         UnsignedCase{1000000000, 11, "1000000000"},
                                         UnsignedCase{2147483648u, 11, "2147483648"},
                                         UnsignedCase{3000000000u, 20, "3000000000"},
                                         UnsignedCase{4294967295u, 11, "4294967295"},
                                         UnsignedCase{4294967295u, 10, nullptr}),
                         test::RowNames{[](const UnsignedCase& c) {
                           return std::to_string(c.value) + " in " + std::to_string(c.size);
                         }});

// Values where a digit count taken from a logarithm goes wrong: the powers of
// ten and the numbers right below them, plus a spread of others. Each must
// fit in exactly its own length plus the terminator and not in one byte less.
std::vector<std::uint32_t> digitBoundaryMagnitudes() {
  // 2147483647 and 2147483648 bracket the int32 magnitudes, and 4294967295 is the largest uint32.
  std::vector<std::uint32_t> values{0, 1, 2147483647u, 2147483648u, 4294967295u};
  // The break ends the loop at 10^9 itself, before power *= 10 would wrap modulo 2^32.
  for (std::uint32_t power = 10; power <= 1000000000u; power *= 10) {
    // Each power adds itself and both neighbours, e.g. 99, 100 and 101, where the digit count
    // changes.
    values.insert(values.end(), {power - 1, power, power + 1});
    if (power == 1000000000u) {
      break;
    }
  }
  // A fixed seed gives the same 2000 values on every run, so a failure repeats; mt19937 yields
  // 32-bit results, so the cast loses nothing.
  std::mt19937 random(20240601);
  for (int i = 0; i < 2000; ++i) {
    values.push_back(static_cast<std::uint32_t>(random()));
  }
  return values;
}

TEST(DecimalDigits, UnsignedTextHasExactlyTheValuesDigits) {
  for (const std::uint32_t value : digitBoundaryMagnitudes()) {
    SCOPED_TRACE(value);
    const std::string expected = std::to_string(value);
    // Example: 100 is "100", so 4 bytes must fit and 3 must be refused with no byte written.
    const auto needed = static_cast<std::int32_t>(expected.size() + 1);
    Buffer buffer = untouchedBuffer();
    expectRendering(buffer, formatUnsigned(value, buffer.data(), needed), expected.c_str());
    Buffer tooSmall = untouchedBuffer();
    expectRendering(tooSmall, formatUnsigned(value, tooSmall.data(), needed - 1), nullptr);
  }
}

TEST(DecimalDigits, SignedTextHasTheSignColumnThenExactlyTheMagnitudesDigits) {
  for (const std::uint32_t magnitude : digitBoundaryMagnitudes()) {
    // Magnitudes above 2^31 have no int32 value in either sign.
    if (magnitude > 2147483648u) {
      continue;
    }
    const std::string digits = std::to_string(magnitude);
    // One byte for the sign column and one for the terminator: 42 needs 4 (" 42" and '\0').
    const auto needed = static_cast<std::int32_t>(digits.size() + 2);
    for (const bool negative : {false, true}) {
      // 2^31 exists only as INT32_MIN, and zero only as " 0" since -0 is 0.
      if (!negative && magnitude == 2147483648u) {
        continue;
      }
      if (negative && magnitude == 0) {
        continue;
      }
      // Negating in unsigned arithmetic turns 2147483648 into INT32_MIN's bit pattern without
      // signed overflow; the conversion to int32 is then modular.
      const auto value = static_cast<std::int32_t>(negative ? 0u - magnitude : magnitude);
      SCOPED_TRACE(value);
      const std::string expected = (negative ? "-" : " ") + digits;
      Buffer buffer = untouchedBuffer();
      expectRendering(buffer, formatSigned(value, buffer.data(), needed), expected.c_str());
      Buffer tooSmall = untouchedBuffer();
      expectRendering(tooSmall, formatSigned(value, tooSmall.data(), needed - 1), nullptr);
    }
  }
}

TEST(DecimalDigits, SignedTextOfEveryValueBelowAHundredFitsExactlyItsRoom) {
  // These come whole from a table of texts, each with its own length.
  for (std::int32_t value = -99; value <= 99; ++value) {
    SCOPED_TRACE(value);
    // Appended rather than added: GCC 12 for MinGW-w64 takes `"x" + string`
    // for overlapping copies (-Wrestrict).
    std::string expected = value < 0 ? "-" : " ";
    // Safe for -99, whose negation cannot overflow.
    expected += std::to_string(value < 0 ? -value : value);
    const auto needed = static_cast<std::int32_t>(expected.size() + 1);
    Buffer buffer = untouchedBuffer();
    expectRendering(buffer, formatSigned(value, buffer.data(), needed), expected.c_str());
    Buffer tooSmall = untouchedBuffer();
    expectRendering(tooSmall, formatSigned(value, tooSmall.data(), needed - 1), nullptr);
  }
}

TEST(DecimalSignColumn, KeepsTheDigitsOfEveryValueFromTheSecondByte) {
  // Callers skip the first byte to get the bare digits of a non-negative
  // value, and the digits line up whatever the sign.
  for (const std::int32_t value : {5, 42, 1953068401}) {
    Buffer positive = untouchedBuffer();
    Buffer negative = untouchedBuffer();
    // The sign column holds a byte for either sign, so value and -value give the same length.
    const std::int32_t length = formatSigned(value, positive.data(), 20);
    ASSERT_EQ(formatSigned(-value, negative.data(), 20), length);
    EXPECT_EQ(positive[0], ' ');
    EXPECT_EQ(negative[0], '-');
    EXPECT_STREQ(positive.data() + 1, std::to_string(value).c_str());
    EXPECT_STREQ(negative.data() + 1, positive.data() + 1);
  }
}

// The renderings are usable in constant expressions; there they must give the
// very text they give at run time, where the digit pairs are copied as bytes.
template <typename Value>
struct ConstantRendering {
  Value value;
  // 12 bytes hold the longest text, "-2147483648" and its terminator; zeroing makes the unwritten
  // tail comparable.
  std::array<char, 12> text{};
  std::int32_t result = 0;
};

// Negative values also feed the unsigned rendering through a cast, e.g. -7 becomes 4294967289, ten
// digits that still fit in 12 bytes.
constexpr std::array kConstantValues = {0, 7, -7, 42, -99, 100, 65536, -2147483647 - 1, 2147483647};

// Being constexpr, the lambda runs in constant evaluation, so a rendering that is not
// constant-evaluable fails the build.
constexpr auto renderedAtCompileTime = [] {
  std::array<ConstantRendering<std::int32_t>, kConstantValues.size()> signedTexts{};
  std::array<ConstantRendering<std::uint32_t>, kConstantValues.size()> unsignedTexts{};
  for (std::size_t i = 0; i < kConstantValues.size(); ++i) {
    signedTexts[i].value = kConstantValues[i];
    signedTexts[i].result = formatSigned(kConstantValues[i], signedTexts[i].text.data(), 12);
    unsignedTexts[i].value = static_cast<std::uint32_t>(kConstantValues[i]);
    unsignedTexts[i].result =
        formatUnsigned(unsignedTexts[i].value, unsignedTexts[i].text.data(), 12);
  }
  return std::pair{signedTexts, unsignedTexts};
}();

// Run-time arrays are zeroed as the compile-time ones were, so equal arrays mean equal bytes up to
// all 12, tail included.
TEST(DecimalConstant, GivesTheRunTimeTextInConstantExpressions) {
  for (const auto& rendered : renderedAtCompileTime.first) {
    std::array<char, 12> text{};
    EXPECT_EQ(formatSigned(rendered.value, text.data(), 12), rendered.result) << rendered.value;
    EXPECT_EQ(text, rendered.text) << rendered.value;
  }
  for (const auto& rendered : renderedAtCompileTime.second) {
    std::array<char, 12> text{};
    EXPECT_EQ(formatUnsigned(rendered.value, text.data(), 12), rendered.result) << rendered.value;
    EXPECT_EQ(text, rendered.text) << rendered.value;
  }
}

}  // namespace
}  // namespace cmdcode
