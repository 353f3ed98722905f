// Text printed above the prompt while a line is read: what the screen shows
// after it (the text on the rows above, the prompt and the line whole below,
// the cursor where it was), the texts kept for a read and handed back when
// it ends, and many threads printing at once while a reader takes them.
// Meant to run under ThreadSanitizer as well (the tsan preset).
#include "editing/printed_above.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <deque>
#include <string>
#include <thread>
#include <vector>

#include "editing/line_editor.hpp"
#include "editing/line_history.hpp"
#include "editing/line_reading.hpp"
#include "screen_grid.hpp"
#include "scripted_terminal.hpp"

namespace {

using cmdcode::editing::LineEditor;
using cmdcode::editing::LineHistory;
using cmdcode::editing::printedAbove;
using cmdcode::editing::ReadEnd;
using cmdcode::editing::ReaderWaker;

const std::string kLeft = "\x1b[D";

// The texts a read left for the console, joined by '|'.
std::string endRead() {
  std::string rest;
  printedAbove().endRead([&](std::string_view text) {
    rest += text;
    rest += '|';
  });
  return rest;
}

struct Screen {
  std::vector<std::string> rows;  // from the first row that is not empty
  int row;
  int column;
  std::string line;
  std::string written;
};

// A read begun by the console, at a terminal `width` wide whose screen
// shows `before` and then `prompt` (with `promptColumn`, as the terminal
// reported it), from a history of one entry.
Screen readWithPrints(int width, const std::string& prompt, std::deque<Arrival> script,
                      int promptColumn = -1, const std::string& before = "") {
  LineHistory history;
  history.add("make all");
  LineEditor editor(history, 255);
  ScriptedTerminal terminal(width, std::move(script));
  printedAbove().beginRead();
  cmdcode::editing::readLine(editor, terminal, terminal, {prompt, promptColumn});
  EXPECT_EQ(endRead(), "");
  ScreenGrid grid(width, 20);
  grid.write(before + prompt + terminal.written());
  std::vector<std::string> rows = grid.rows();
  int skipped = 0;
  while (!rows.empty() && rows.front().empty()) {
    rows.erase(rows.begin());
    ++skipped;
  }
  return {rows, grid.row() - skipped, grid.column(), editor.line(), terminal.written()};
}

TEST(PrintedAbove, WritesOverThePromptsRowsAndDrawsThemAgainBelow) {
  EXPECT_EQ(readWithPrints(20, "> ", {typed("ab"), printed("t")}).written,
            "ab\rt\x1b[K\r\n\r\x1b[K> ab\x1b[J");

  struct PrintCase {
    const char* what;
    int width;
    std::deque<Arrival> script;
    std::vector<std::string> rows;
    int row;
    int column;
  };
  const PrintCase cases[] = {
      {"while typing",
       40,
       {typed("hello wor"), printed("tick 0"), typed("ld")},
       {"tick 0", "> hello world"},
       1,
       13},
      {"the cursor inside the line",
       40,
       {typed("abcd" + kLeft + kLeft), printed("t")},
       {"t", "> abcd"},
       1,
       4},
      {"a line over two rows, the text shorter",
       10,
       {typed("abcdefghijkl"), printed("t")},
       {"t", "> abcdefgh", "ijkl"},
       2,
       4},
      {"one after another",
       20,
       {typed("ab"), printed("1"), printed("2")},
       {"1", "2", "> ab"},
       2,
       4},
      {"lines, CR LF or LF, the last ended",
       20,
       {typed("ab"), printed("one\r\ntwo\n")},
       {"one", "two", "> ab"},
       2,
       4},
      {"an empty text is an empty row",
       20,
       {typed("ab"), printed("a"), printed("")},
       {"a", "", "> ab"},
       2,
       4},
      {"a text wider than the row",
       10,
       {typed("ab"), printed("0123456789abc")},
       {"0123456789", "abc", "> ab"},
       2,
       4},
      {"a text as wide as the row keeps its last column",
       10,
       {typed("ab"), printed("0123456789")},
       {"0123456789", "> ab"},
       1,
       4},
      {"while searching the history",
       40,
       {typed("\x12ma"), printed("t")},
       {"t", "> (search 'ma') make all"},
       1,
       16},
  };
  for (const PrintCase& c : cases) {
    const Screen screen = readWithPrints(c.width, "> ", c.script);
    EXPECT_EQ(screen.rows, c.rows) << c.what;
    EXPECT_EQ(screen.row, c.row) << c.what;
    EXPECT_EQ(screen.column, c.column) << c.what;
  }
}

TEST(PrintedAbove, TheLineReadIsTheLineTyped) {
  const Screen screen =
      readWithPrints(40, "> ", {typed("hello wor"), printed("tick 0"), typed("ld\r")});
  EXPECT_EQ(screen.line, "hello world");
  EXPECT_EQ(screen.rows, (std::vector<std::string>{"tick 0", "> hello world"}));
  EXPECT_EQ(screen.row, 2);
}

// A prompt the console did not write (printf'd) cannot be written again:
// the line goes back to the row's start, after what the console wrote.
TEST(PrintedAbove, DrawsOnlyTheConsolesPartOfAPromptItDidNotWrite) {
  const Screen screen = readWithPrints(20, "", {typed("ab"), printed("t")}, 6, "Name? ");
  EXPECT_EQ(screen.rows, (std::vector<std::string>{"t", "ab"}));
  EXPECT_EQ(screen.column, 2);
}

TEST(PrintedAbove, KeepsTextsOnlyWhileAReadIsInProgress) {
  EXPECT_FALSE(printedAbove().print("before"));
  printedAbove().beginRead();
  EXPECT_TRUE(printedAbove().print("one"));
  EXPECT_TRUE(printedAbove().print("two"));
  EXPECT_EQ(printedAbove().take(), (std::vector<std::string>{"one", "two"}));
  EXPECT_TRUE(printedAbove().print("three"));
  EXPECT_EQ(endRead(), "three|");
  EXPECT_FALSE(printedAbove().print("after"));
  EXPECT_EQ(endRead(), "");
}

class CountingWaker final : public ReaderWaker {
 public:
  void wake() override { ++wakes; }
  std::atomic<int> wakes{0};
};

TEST(PrintedAbove, WakesTheReaderForEachTextAndForTextsThatCameBeforeIt) {
  CountingWaker waker;
  printedAbove().beginRead();
  printedAbove().print("early");
  printedAbove().attach(&waker);
  EXPECT_EQ(waker.wakes, 1);
  printedAbove().print("later");
  EXPECT_EQ(waker.wakes, 2);
  printedAbove().attach(nullptr);
  printedAbove().print("after the reader");
  EXPECT_EQ(waker.wakes, 2);
  EXPECT_EQ(endRead(), "early|later|after the reader|");
}

// Eight threads print while a reader takes what waits: every text arrives
// once and whole, each thread's in the order it printed them.
TEST(PrintedAbove, TextsFromManyThreadsArriveWholeAndInOrder) {
  constexpr int kThreads = 8;
  constexpr int kTexts = 500;
  CountingWaker waker;
  printedAbove().beginRead();
  printedAbove().attach(&waker);
  std::vector<std::thread> threads;
  for (int thread = 0; thread < kThreads; ++thread) {
    threads.emplace_back([thread] {
      for (int i = 0; i < kTexts; ++i) {
        printedAbove().print(std::string(64, static_cast<char>('a' + thread)) + std::to_string(i));
      }
    });
  }
  std::vector<std::string> arrived;
  while (arrived.size() < std::size_t{kThreads} * kTexts) {
    for (std::string& text : printedAbove().take()) {
      arrived.push_back(std::move(text));
    }
    std::this_thread::yield();
  }
  for (std::thread& thread : threads) {
    thread.join();
  }
  printedAbove().attach(nullptr);
  EXPECT_EQ(endRead(), "");
  int next[kThreads] = {};
  for (const std::string& text : arrived) {
    const int thread = text[0] - 'a';
    ASSERT_TRUE(thread >= 0 && thread < kThreads) << text;
    EXPECT_EQ(text, std::string(64, text[0]) + std::to_string(next[thread]));
    ++next[thread];
  }
  EXPECT_EQ(waker.wakes, kThreads * kTexts);
}

}  // namespace
