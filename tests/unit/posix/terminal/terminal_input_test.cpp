// The terminal's bytes as the line editor reads them: the cursor position
// report found among keys and pastes that arrive with it, in time that
// grows with the bytes and within a bound, its numbers range-checked, and
// nothing else lost.
#include "platform/posix/terminal/terminal_input.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <thread>

#include "platform/posix/descriptor.hpp"
#include "platform/posix/terminal/cursor_report.hpp"

namespace {

using cmdcode::platform::Descriptor;
using cmdcode::platform::writeFully;
using cmdcode::platform::tty::CursorReportScanner;
using cmdcode::platform::tty::TerminalInput;

// The column (from 1) of the first report in `bytes`, 0 when there is none.
int reportedColumn(const std::string& bytes) {
  CursorReportScanner scanner;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (scanner.feed(bytes[i], i)) {
      return scanner.column();
    }
  }
  return 0;
}

TEST(CursorReportScanner, TakesOnlyReportsInRange) {
  const std::pair<std::string, int> cases[] = {
      {"\x1b[12;40R", 40},
      {"typed\x1b[1;1Rafter", 1},
      {"\x1b[99999;99999R", 99999},
      // A sequence cut by the report's own ESC.
      {"\x1b[1;5\x1b[2;6R", 6},
      {"\x1b[0;5R", 0},
      {"\x1b[5;0R", 0},
      {"\x1b[1;R", 0},
      {"\x1b[;5R", 0},
      {"\x1b[1;-2147483648R", 0},
      {"\x1b[1;2147483648R", 0},
      {"\x1b[1;100000R", 0},
      {"\x1b[1;5~", 0},
      {"\x1b"
       "1;5R",
       0},
  };
  for (const auto& [bytes, column] : cases) {
    EXPECT_EQ(reportedColumn(bytes), column) << ::testing::PrintToString(bytes);
  }
}

// A pipe stands for the terminal's input; another takes the question.
struct Terminal {
  Descriptor input;
  Descriptor keyboard;
  Descriptor output;
  Descriptor screen;
  Terminal() {
    int in[2];
    int out[2];
    if (::pipe(in) == 0 && ::pipe(out) == 0) {
      input.reset(in[0]);
      keyboard.reset(in[1]);
      screen.reset(out[0]);
      output.reset(out[1]);
    }
  }
  void type(const std::string& bytes) const {
    writeFully(keyboard.get(), bytes.data(), bytes.size());
  }
};

std::string drain(TerminalInput& bytes) {
  std::string all;
  for (int byte = bytes.next(0); byte >= 0; byte = bytes.next(0)) {
    all += static_cast<char>(byte);
  }
  return all;
}

TEST(TerminalInput, KeepsWhatArrivesAroundTheReport) {
  const Terminal terminal;
  ASSERT_TRUE(terminal.input.valid());
  TerminalInput bytes(terminal.input.get(), "held");
  terminal.type("ab\x1b[7;13Rcd");
  EXPECT_EQ(bytes.cursorColumn(terminal.output.get(), 500), 12);
  char question[5] = {};
  ASSERT_EQ(::read(terminal.screen.get(), question, 4), 4);
  EXPECT_STREQ(question, "\x1b[6n");
  EXPECT_EQ(drain(bytes), "heldabcd");
}

TEST(TerminalInput, GivesUpWithoutAReportAndKeepsEverything) {
  const Terminal terminal;
  TerminalInput bytes(terminal.input.get(), "");
  terminal.type("no report\x1b[0;0R");
  EXPECT_EQ(bytes.cursorColumn(terminal.output.get(), 50), -1);
  EXPECT_EQ(drain(bytes), "no report\x1b[0;0R");
}

// A stream that never holds a report is read up to the bound, not for ever,
// and not past the point where it stops.
TEST(TerminalInput, StopsLookingForTheReportPastItsBound) {
  const Terminal terminal;
  const std::size_t sent = TerminalInput::kReportSearchLimit * 2;
  std::thread typist([&] { terminal.type(std::string(sent, 'x')); });
  TerminalInput bytes(terminal.input.get(), "");
  EXPECT_EQ(bytes.cursorColumn(terminal.output.get(), 60'000), -1);
  // The rest is read as it comes: the typist cannot finish before.
  std::string all;
  while (all.size() < sent) {
    const int byte = bytes.next(10'000);
    if (byte < 0) {
      break;
    }
    all += static_cast<char>(byte);
  }
  typist.join();
  EXPECT_EQ(all, std::string(sent, 'x'));
}

// What is unread at the end of a line: held bytes, what is ready, and the
// rest of a paste up to its end mark, however it is split.
TEST(TerminalInput, TakesTheUnreadRestOfAPaste) {
  const Terminal terminal;
  TerminalInput bytes(terminal.input.get(), "two\rthr");
  std::thread typist([&] {
    terminal.type("ee\r\x1b[2");
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    terminal.type("01~after");
  });
  EXPECT_EQ(bytes.next(0), 't');
  EXPECT_EQ(bytes.takeUnread("\x1b[201~", 2000), "wo\rthree\r\x1b[201~after");
  typist.join();
  EXPECT_EQ(bytes.next(0), -1);
}

}  // namespace
