// What the console's writers hand to standard output, byte for byte, read
// back through a pipe put in place of standard output.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "cmdcode/console.hpp"
#include "unit/posix/stdout_pipe.hpp"

namespace {

using cmdcode::console;

class ConsoleWrite : public StdoutPipe {};

TEST_F(ConsoleWrite, TextAndCharactersGoOutAsTheyAre) {
  // Each write returns the console, so calls chain; '\0' and '\xff' go out as single bytes and the
  // empty text adds none, hence the 5-byte expectation built with an explicit length.
  console.write("").write("ab").write('\0').write('\xff').write(cmdcode::tab);
  EXPECT_EQ(written(), std::string("ab\0\xff\t", 5));
}

TEST_F(ConsoleWrite, IntegersInPlainDecimal) {
  // written() gives only what came since its last call, so the second expectation holds just the
  // unsigned run.
  console.write(0).write(' ').write(-1).write(' ').write(INT_MAX).write(' ').write(INT_MIN);
  EXPECT_EQ(written(), "0 -1 2147483647 -2147483648");
  // static_cast<unsigned>(-1) wraps to UINT_MAX, so both print 4294967295.
  console.write(0u).write(' ').write(UINT_MAX).write(' ').write(static_cast<unsigned>(-1));
  EXPECT_EQ(written(), "0 4294967295 4294967295");
}

TEST_F(ConsoleWrite, LongCarriesItsFullWidth) {
  console.write(LONG_MIN).write(' ').write(ULONG_MAX);
  EXPECT_EQ(written(), std::to_string(LONG_MIN) + " " + std::to_string(ULONG_MAX));
}

TEST_F(ConsoleWrite, RealsWithTenSignificantDigits) {
  console.write(1.0).write(' ').write(2.0 / 3.0).write(' ').write(1e10).write(' ').write(0.1f);
  // 1.0 prints as "1." and 1e10 as "1.e+010"; 0.1f is widened, so ten digits show the float's
  // error.
  EXPECT_EQ(written(), "1. 0.6666666667 1.e+010 0.1000000015");
}

TEST_F(ConsoleWrite, ChainsWriteInOrderOnTheSameConsole) {
  EXPECT_EQ(&console.write(">").write(cmdcode::newline), &console);
  EXPECT_EQ(written(), ">\n");
}

}  // namespace
