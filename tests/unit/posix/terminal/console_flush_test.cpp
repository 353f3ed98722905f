// When the console's gathered output reaches standard output: before a read
// that waits, together with what C stdio holds; not for each line of a pipe
// read ahead; and what it hands back of its read-ahead.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "cmdcode/console.hpp"
#include "unit/posix/stdout_pipe.hpp"

namespace {

using cmdcode::console;

// Standard input reads `text` and then its end, for the length of a test.
class PipedInput {
 public:
  explicit PipedInput(const std::string& text) : saved_(::dup(STDIN_FILENO)) {
    int ends[2];
    if (::pipe(ends) != 0 ||
        ::write(ends[1], text.data(), text.size()) != static_cast<ssize_t>(text.size())) {
      return;
    }
    ::close(ends[1]);
    ::dup2(ends[0], STDIN_FILENO);
    ::close(ends[0]);
  }
  ~PipedInput() {
    console.takeReadAhead();
    ::dup2(saved_, STDIN_FILENO);
    ::close(saved_);
    console.clear();
  }
  PipedInput(const PipedInput&) = delete;
  PipedInput& operator=(const PipedInput&) = delete;

 private:
  int saved_;
};

class ConsoleFlush : public StdoutPipe {};

TEST_F(ConsoleFlush, WritesWaitInAPipeUntilAFlush) {
  console.write("waits").write(cmdcode::newline).write(42);
  EXPECT_EQ(arrived(), "");
  console.flush();
  EXPECT_EQ(arrived(), "waits\n42");
}

// Text of C stdio and of the console, mixed, arrives in the order written.
TEST_F(ConsoleFlush, StdioAndConsoleKeepTheirOrder) {
  std::printf("1 ");
  console.write("2 ");
  std::printf("3 ");
  console.write("4 ").write("5 ");
  std::printf("6 ");
  console.flush();
  std::fflush(stdout);
  EXPECT_EQ(arrived(), "1 2 3 4 5 6 ");
}

// A prompt printed with printf and one written by the console are both out
// before the read waits, in the order written.
TEST_F(ConsoleFlush, ReadThatWaitsShowsStdioAndConsolePrompts) {
  PipedInput input("first\nsecond\n");
  char line[32];
  console.write("Hello. ");
  std::printf("Name? ");
  console.read(line);
  EXPECT_EQ(arrived(), "Hello. Name? ");
  EXPECT_STREQ(line, "first");
  // The next line was read ahead with the first: no wait, no flush.
  console.write("Again? ").read(line);
  EXPECT_EQ(arrived(), "");
  EXPECT_STREQ(line, "second");
  // The end of the input is a wait: what was written is out before it.
  console.write("More? ").read(line);
  EXPECT_EQ(arrived(), "Again? More? ");
  EXPECT_TRUE(console.eof());
}

TEST_F(ConsoleFlush, ReadAheadIsHandedBackOnce) {
  PipedInput input("one\ntwo\nthree");
  std::string line;
  console.read(line);
  EXPECT_EQ(line, "one");
  EXPECT_EQ(console.takeReadAhead(), "two\nthree");
  EXPECT_EQ(console.takeReadAhead(), "");
  console.read(line);
  EXPECT_TRUE(console.eof()) << "the bytes handed back are not read again";
}

}  // namespace
