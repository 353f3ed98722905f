#include "cmdcode/parse.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace {

using cmdcode::parseInt;
using cmdcode::parseInteger;
using cmdcode::parseReal;

constexpr std::uint64_t bitsOf(double value) { return std::bit_cast<std::uint64_t>(value); }

struct ParseCase {
  const char* text;
  std::int32_t integer;
  std::uint64_t realBits;  // compared bit for bit, so -0.0 differs from 0.0
};

// Every reading here follows from the three rounded operations per digit and
// the one rounded multiplication by 0.1 per fraction digit; where that differs
// from the nearest double of the decimal number the bits are given.
constexpr ParseCase kCases[] = {
    {"", 0, bitsOf(0.0)},
    {"abc", 0, bitsOf(0.0)},
    {"-", 0, 0x8000000000000000},
    {"-0", 0, bitsOf(-0.0)},
    {"abc-", 0, bitsOf(-0.0)},
    {"12a3", 123, bitsOf(123.0)},
    {"1e5", 15, bitsOf(15.0)},
    {"--5", -5, bitsOf(-5.0)},
    {"5-", 5, bitsOf(5.0)},
    {"1-2", 12, bitsOf(12.0)},
    {"a-5", -5, bitsOf(-5.0)},
    {" - 7", -7, bitsOf(-7.0)},
    {"1.", 1, bitsOf(1.0)},
    {".5", 5, bitsOf(0.5)},
    {"-.5", -5, bitsOf(-0.5)},
    {".-5", -5, bitsOf(-0.5)},
    {"1,5", 15, bitsOf(1.5)},
    {"3,5 kg", 35, bitsOf(3.5)},
    {"-2.25", -225, bitsOf(-2.25)},
    {"0.3", 3, 0x3FD3333333333334},
    {"1.2", 12, 0x3FF3333333333334},
    {"12.34", 1234, 0x4028AE147AE147AF},
    {"0,001", 1, 0x3F50624DD2F1A9FD},
    {"1.2.3", 123, 0x3FF3AE147AE147AF},
    {"1,000.5", 10005, 0x3FF0020C49BA5E37},
    {"2147483647", 2147483647, bitsOf(2147483647.0)},
    {"2147483648", -2147483647 - 1, bitsOf(2147483648.0)},
    {"-2147483648", -2147483647 - 1, bitsOf(-2147483648.0)},
    {"4294967295", -1, bitsOf(4294967295.0)},
    {"4294967296", 0, bitsOf(4294967296.0)},
    {"99999999999", 1215752191, bitsOf(99999999999.0)},
    // Adding the code and then taking 48 away, each rounded, lands here;
    // adding the digit's value in one step would give ...424.
    {"88984868869947428", 1264631844, 0x4373C23444B60C03},
    // A minus after the first digit, even a zero, no longer counts.
    {"0-5", 5, bitsOf(5.0)},
    // 3 * 2^32 + 7: the multiples of 2^32 vanish from the integer only.
    {"12884901895", 7, bitsOf(12884901895.0)},
    {"-12884901895", -7, bitsOf(-12884901895.0)},
    {"+5", 5, bitsOf(5.0)},
    // Bytes from 0x80 up are neither digits nor minus signs.
    {"\xB2"
     "5\xAD",
     5, bitsOf(5.0)},
    {"\xAD"
     "5",
     5, bitsOf(5.0)},
};

TEST(ParseTable, IntegerReadsEveryDigitByTheLeadingMinusRule) {
  for (const ParseCase& c : kCases) {
    EXPECT_EQ(parseInteger(c.text), c.integer) << '"' << c.text << '"';
  }
}

TEST(ParseTable, IntForwardsToInteger) {
  for (const ParseCase& c : kCases) {
    EXPECT_EQ(parseInt(c.text), c.integer) << '"' << c.text << '"';
  }
}

TEST(ParseTable, RealMatchesBitForBit) {
  for (const ParseCase& c : kCases) {
    EXPECT_EQ(bitsOf(parseReal(c.text)), c.realBits)
        << '"' << c.text << "\" gave " << parseReal(c.text);
  }
}

// --- Past the range of normal doubles ---------------------------------------

std::string repeated(char c, std::size_t count) { return std::string(count, c); }

// The magnitude of the reading by its rule alone: three rounded operations
// per digit, one rounded multiplication by 0.1 per digit after the first
// mark. `inRange` tells whether every step stayed a normal double (or zero).
double stepwise(const std::string& text, bool& inRange) {
  double value = 0.0;
  std::size_t fractionDigits = 0;
  bool fraction = false;
  for (char c : text) {
    if (c == '.' || c == ',') {
      fraction = true;
    }
    if (c < '0' || c > '9') {
      continue;
    }
    value = value * 10.0;
    value = value + static_cast<double>(c);
    value = value - 48.0;
    if (fraction) {
      ++fractionDigits;
    }
  }
  inRange = std::isfinite(value);
  for (std::size_t i = 0; i < fractionDigits; ++i) {
    value = value * 0.1;
    if (value != 0.0 && value < DBL_MIN) {
      inRange = false;
    }
  }
  return value;
}

// Texts whose every step stays within the normal doubles keep the reading of
// the rule, bit for bit, up to the edge of the range.
TEST(ParseRealRange, JustInsideKeepsTheStepwiseReading) {
  const std::string texts[] = {
      repeated('9', 308),                               // the accumulator near the largest double
      "1" + repeated('0', 308),                         // 1e308
      "1." + repeated('0', 307),                        // 307 steps of 0.1 back from 1e307
      repeated('9', 300) + "." + repeated('9', 8),      // 308 digits, 8 of them after the mark
      "0." + repeated('0', 306) + "1",                  // 1e-307, above the smallest normal
      "0." + repeated('0', 300) + "22250738585072014",  // the smallest normal double
  };
  for (const std::string& text : texts) {
    bool inRange = false;
    const double expected = stepwise(text, inRange);
    ASSERT_TRUE(inRange) << text;
    EXPECT_EQ(bitsOf(parseReal(text.c_str())), bitsOf(expected)) << text;
  }
}

struct RangeCase {
  std::string text;
  double meant;
};

// Past the edge the reading is the number the text writes, to the nearest
// double, whatever its length.
TEST(ParseRealRange, PastTheEdgeGivesTheNumberWritten) {
  constexpr double kInfinity = std::numeric_limits<double>::infinity();
  const RangeCase cases[] = {
      {"1." + repeated('0', 309), 1.0},
      {"," + repeated('0', 400) + "5", 0.0},
      {".5" + repeated('0', 399), 0.5},
      {"-.5" + repeated('0', 399), -0.5},
      {repeated('9', 400), kInfinity},
      {"-" + repeated('9', 400), -kInfinity},
      {"1" + repeated('0', 309), kInfinity},
      {repeated('1', 400) + "." + repeated('1', 100), kInfinity},
      {"1" + repeated('0', 308) + ".5", 1e308},
      {"12.5 kg, " + repeated('0', 400), 12.5},  // the zeros count as fraction digits
      {"0." + repeated('3', 1000), 1.0 / 3.0},
      {repeated('0', 400) + "2." + repeated('0', 400), 2.0},  // leading zeros add nothing
      {"1.2.3" + repeated('0', 400), 1.23},
      {"1." + repeated('0', 100000), 1.0},
      // Below the smallest normal: the nearest denormal, or zero.
      {"0." + repeated('0', 307) + "1", 1e-308},
      {"0." + repeated('0', 320) + "1", 1e-321},
      {"0." + repeated('0', 400) + "1", 0.0},
      {"-0." + repeated('0', 400) + "1", -0.0},
  };
  for (const RangeCase& c : cases) {
    bool inRange = true;
    stepwise(c.text, inRange);
    EXPECT_FALSE(inRange) << "not past the edge: " << c.text.substr(0, 40);
    const double got = parseReal(c.text.c_str());
    EXPECT_EQ(bitsOf(got), bitsOf(c.meant))
        << c.text.substr(0, 40) << "... (" << c.text.size() << " characters) gave " << got;
  }
}

}  // namespace
