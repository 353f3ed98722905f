// What the console's writers hand to standard output, byte for byte, read
// back through a pipe put in place of standard output.
#include <gtest/gtest.h>

#include <climits>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "cmdcode/console.hpp"
#include "unit/posix/stdout_pipe.hpp"

namespace {

using cmdcode::console;

// The fixture routes standard output into a pipe, and written() flushes the console and drains all
// bytes since its previous call, so each check sees only the writes made after the last one.
class ConsoleWrite : public StdoutPipe {};

TEST_F(ConsoleWrite, TextAndCharactersGoOutAsTheyAre) {
  // '\0' and '\xff' go out as raw bytes, so the expected string is built with an explicit length
  // of 5; as a plain C string it would stop at the NUL.
  console.write("").write("ab").write('\0').write('\xff').write(cmdcode::tab);
  EXPECT_EQ(written(), std::string("ab\0\xff\t", 5));
}

TEST_F(ConsoleWrite, IntegersInPlainDecimal) {
  console.write(0).write(' ').write(-1).write(' ').write(INT_MAX).write(' ').write(INT_MIN);
  EXPECT_EQ(written(), "0 -1 2147483647 -2147483648");
  // static_cast<unsigned>(-1) wraps to UINT_MAX, so both print 4294967295.
  console.write(0u).write(' ').write(UINT_MAX).write(' ').write(static_cast<unsigned>(-1));
  EXPECT_EQ(written(), "0 4294967295 4294967295");
}

TEST_F(ConsoleWrite, LongCarriesItsFullWidth) {
  console.write(LONG_MIN).write(' ').write(ULONG_MAX);
  // std::to_string gives the expected text for whatever width long has here.
  EXPECT_EQ(written(), std::to_string(LONG_MIN) + " " + std::to_string(ULONG_MAX));
}

// The types whose width differs between platforms, and the 64-bit ones,
// each in full.
TEST_F(ConsoleWrite, EveryIntegerTypeInPlainDecimal) {
  console.write(LLONG_MIN).write(' ').write(ULLONG_MAX).write(' ').write(1LL).write(' ');
  console.write(std::int64_t{-1}).write(' ').write(std::uint64_t{1} << 63).write(' ');
  console.write(std::size_t{42}).write(' ').write(std::string("abc").size()).write(' ');
  console.write(static_cast<short>(-5)).write(' ').write(static_cast<unsigned short>(65535));
  // The 8-bit types print as numbers (200, -8), not as characters.
  console.write(' ').write(std::uint8_t{200}).write(' ').write(std::int8_t{-8});
  EXPECT_EQ(written(),
            "-9223372036854775808 18446744073709551615 1 -1 9223372036854775808 42 3 -5 65535 "
            "200 -8");
}

TEST_F(ConsoleWrite, StringsGoOutWholeNulBytesIncluded) {
  const std::string withNul("a\0b", 3);
  console.write(withNul).write(std::string_view("xyz").substr(1)).write(std::string());
  EXPECT_EQ(written(), std::string("a\0byz", 5));
}

TEST_F(ConsoleWrite, RealsWithTenSignificantDigits) {
  // 2/3 becomes 0.6666666667 at ten significant digits, and 0.1f shows its float rounding as
  // 0.1000000015.
  console.write(1.0).write(' ').write(2.0 / 3.0).write(' ').write(1e10).write(' ').write(0.1f);
  EXPECT_EQ(written(), "1. 0.6666666667 1.e+010 0.1000000015");
}

TEST_F(ConsoleWrite, ChainsWriteInOrderOnTheSameConsole) {
  // write returns the console itself, so a chain acts on one object and its output keeps the
  // chain's order.
  EXPECT_EQ(&console.write(">").write(cmdcode::newline), &console);
  EXPECT_EQ(written(), ">\n");
}

}  // namespace
