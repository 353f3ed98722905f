// The line reader's loop and drawing at a scripted terminal: the bytes it
// writes as keys arrive (one at a time or together), as the line wraps over
// rows and changes, after prompts it did not write, as the window changes
// width, and around the signals of Ctrl+C, Ctrl+\ and Ctrl+Z; and how each
// read ends.
#include "editing/line_reading.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <deque>
#include <string>

#include "editing/line_editor.hpp"
#include "editing/line_history.hpp"
#include "scripted_terminal.hpp"

namespace {

using cmdcode::editing::LineEditor;
using cmdcode::editing::LineHistory;
using cmdcode::editing::ReadEnd;

const std::string kHome = "\x1b[H", kPasteStart = "\x1b[200~", kPasteEnd = "\x1b[201~";

struct Read {
  ReadEnd end;
  std::string line;
  std::string written;
};

Read readAt(int width, const std::string& prompt, std::deque<Arrival> script,
            std::size_t capacity = 255, int promptColumn = -1) {
  LineHistory history;
  LineEditor editor(history, capacity);
  ScriptedTerminal terminal(width, std::move(script));
  const ReadEnd end =
      cmdcode::editing::readLine(editor, terminal, terminal, {prompt, promptColumn});
  return {end, editor.line(), terminal.written()};
}

std::string csi(int count, char final) { return "\x1b[" + std::to_string(count) + final; }

// What the read writes for the last arrival of `script`, after the others.
std::string writtenForLast(int width, const std::string& prompt, std::deque<Arrival> script,
                           int promptColumn = -1) {
  const std::string all = readAt(width, prompt, script, 4096, promptColumn).written;
  script.pop_back();
  const std::string before = readAt(width, prompt, script, 4096, promptColumn).written;
  EXPECT_EQ(all.substr(0, before.size()), before);
  return all.substr(before.size());
}

struct DrawCase {
  const char* what;
  std::deque<Arrival> script;
  std::string written;
};

TEST(LineReading, DrawsOnceForKeysThatArriveTogether) {
  const DrawCase cases[] = {
      {"all at once", {typed("abc\r")}, "abc\r\n"},
      {"one at a time", {typed("a"), typed("b"), typed("\r")}, "ab\r\n"},
      {"a paste, its controls ignored rather than raised",
       {typed(kPasteStart +
              "a\x03"
              "b" +
              kPasteEnd),
        typed("\r")},
       "ab\r\n"},
  };
  for (const DrawCase& c : cases) {
    const Read read = readAt(20, "> ", c.script);
    EXPECT_EQ(read.written, c.written) << c.what;
    EXPECT_EQ(read.end, ReadEnd::accepted) << c.what;
  }
}

TEST(LineReading, WrapsALongLineOverTheRowsItNeeds) {
  // Ten columns: "> abcdefgh" on the first row, "ij" on the second.
  const DrawCase cases[] = {
      {"Home goes up to the first row, Enter leaves the row after the line",
       {typed("abcdefghij"), typed(kHome), typed("\r")},
       "abcdefghij\x1b[A\x1b[B\r\n"},
      // The terminal waits to wrap after the last column: a blank wraps it
      // and the cursor goes back onto it, on the next row; Enter adds no
      // empty row.
      {"a line that fills its row", {typed("abcdefgh"), typed("\r")}, "abcdefgh \b"},
      {"typing on after it", {typed("abcdefgh"), typed("i")}, "abcdefgh \bi"},
      {"Backspace back onto the first row",
       {typed("abcdefghi"), typed("\x7f"), typed("\x7f")},
       "abcdefghi\r\x1b[J\x1b[A\x1b[9C\x1b[J"},
      // U+4E2D is wide: it does not fit in the last column and goes whole to
      // the next row, the column it leaves blank.
      {"a wide character at a row's end",
       {typed("abcdefg"), typed("\xe4\xb8\xad")},
       "abcdefg \xe4\xb8\xad"},
      {"controls shown as ^X split at a row's end", {typed("abcdefg"), typed("\t")}, "abcdefg^I"},
      // Ctrl+U: the rows the line no longer takes are cleared.
      {"a line that shrinks",
       {typed(std::string(20, 'x')), typed("\x15")},
       std::string(20, 'x') + "\x1b[2A\x1b[J"},
  };
  for (const DrawCase& c : cases) {
    const Read read = readAt(10, "> ", c.script);
    EXPECT_EQ(read.written, c.written) << c.what;
  }
}

TEST(LineReading, WritesOnlyWhatAKeyChanged) {
  // A line of 2,000 characters after "> " on rows of 80: it ends on row 25,
  // column 2; its middle (the cursor 1,000 characters in) is on row 12,
  // column 42.
  std::string line;
  for (int i = 0; i < 200; ++i) {
    line += "0123456789";
  }
  // The second half typed, then the first before it: the cursor in the
  // middle.
  const std::string middle = line.substr(1000) + kHome + line.substr(0, 1000);
  struct KeyCase {
    const char* what;
    std::deque<Arrival> script;
    std::string written;
  };
  const KeyCase cases[] = {
      {"a key typed at the end", {typed(line), typed("x")}, "x"},
      {"Left at the end", {typed(line), typed("\x1b[D")}, "\b"},
      {"Backspace at the end", {typed(line), typed("\x7f")}, "\b\x1b[J"},
      {"Home", {typed(line), typed(kHome)}, csi(25, 'A')},
      {"Left from a row's start", {typed(line.substr(0, 78)), typed("\x1b[D")}, "\x1b[A\x1b[79C"},
      {"a key that fills the row", {typed(line.substr(0, 77)), typed("x")}, "x \b"},
      {"a key typed in the middle",
       {typed(middle), typed("y")},
       std::string("y") + line.substr(1000) + csi(13, 'A') + csi(40, 'C')},
      {"Delete in the middle",
       {typed(middle), typed("\x1b[3~")},
       line.substr(1001) + "\x1b[J" + csi(13, 'A') + csi(41, 'C')},
  };
  for (const KeyCase& c : cases) {
    const std::string written = writtenForLast(80, "> ", c.script);
    EXPECT_EQ(written, c.written) << c.what;
  }
}

TEST(LineReading, TakesEightyColumnsWhenTheTerminalDoesNotSay) {
  // 102 columns: 22 on the second row; Home goes back up to column 2.
  const Read read = readAt(0, "> ", {typed(std::string(100, 'x')), typed(kHome)});
  EXPECT_EQ(read.written, std::string(100, 'x') + "\x1b[A" + csi(20, 'D'));
}

TEST(LineReading, ClearsTheScreenAndDrawsThePromptAgainWithItsColours) {
  const std::string prompts[] = {"> ", "\x1b[1m>\x1b[0m ", "\x1b[38;5;208m>\x1b[m ", "Cmd:\t"};
  for (const std::string& prompt : prompts) {
    const Read read = readAt(10, prompt, {typed("abcdefghij"), typed("\x0c")});
    EXPECT_EQ(read.written, "abcdefghij\x1b[H\x1b[2J\x1b[K" + prompt + "abcdefghij\x1b[J")
        << ::testing::PrintToString(prompt);
  }
}

TEST(LineReading, KeepsToTheColumnsAfterAPromptItDidNotWrite) {
  struct PromptCase {
    const char* what;
    std::string text;
    int column;
    std::deque<Arrival> script;
    std::string written;
  };
  const std::string line(15, 'x');
  // Rows of 20: the line from column 10 to column 4 of the next row.
  const PromptCase cases[] = {
      {"written with printf: Home on a wrapped line",
       "",
       10,
       {typed(line), typed(kHome)},
       line + "\x1b[A\x1b[5C"},
      {"partly the console's: typing at the start",
       "> ",
       10,
       {typed(line), typed(kHome), typed("y")},
       line + "\x1b[A\x1b[5C" + "y" + line + "\x1b[A\x1b[5C"},
      // Ctrl+L: what is above the prompt's row is cleared, its row kept.
      {"Ctrl+L",
       "> ",
       10,
       {typed(line), typed("\x0c")},
       line + "\x1b[A\r\x1bM\x1b[1J\x1b[2K\x1b[B\x1b[10C\x1b[K" + line + "\x1b[J"},
      // Narrower, reflowed: the cursor 25 cells from the row's start is 2
      // rows below it; the prompt, not written again, fills the first row.
      {"a resize",
       "",
       10,
       {typed(line), resizedTo(10, 5)},
       line + "\x1b[2A\r\x1b[B\x1b[K" + line + "\x1b[J"},
      {"a tab measured as the terminal does: the prompt is the console's",
       "Cmd:\t",
       8,
       {typed("ab"), typed("\x0c")},
       "ab\x1b[H\x1b[2J\x1b[KCmd:\tab\x1b[J"},
      {"a column out of range is no report",
       "> ",
       99,
       {typed("ab"), typed("\x0c")},
       "ab\x1b[H\x1b[2J\x1b[K> ab\x1b[J"},
  };
  for (const PromptCase& c : cases) {
    const Read read = readAt(20, c.text, c.script, 255, c.column);
    EXPECT_EQ(read.written, c.written) << c.what;
  }
}

TEST(LineReading, TakesAPromptWiderThanTheRow) {
  const std::string prompt(25, 'p');  // on rows of 10: the line from row 2, column 5
  struct WideCase {
    const char* what;
    std::deque<Arrival> script;
    std::string written;
  };
  const WideCase cases[] = {
      {"Ctrl+L", {typed("abc"), typed("\x0c")}, "abc\x1b[H\x1b[2J\x1b[K" + prompt + "abc\x1b[J"},
      {"Home", {typed("abcdefgh"), typed(kHome)}, "abcdefgh\x1b[A\x1b[2C"},
      {"wider, reflowed",
       {typed("abc"), resizedTo(20, 8)},
       "abc\x1b[A\r\x1b[K" + prompt + "abc\x1b[J"},
  };
  for (const WideCase& c : cases) {
    const Read read = readAt(10, prompt, c.script);
    EXPECT_EQ(read.written, c.written) << c.what;
  }
  // A prompt that ends in a row's last column: the line begins on the next
  // row, where a blank that wraps puts the cursor.
  EXPECT_EQ(readAt(10, std::string(10, 'p'), {typed("x")}).written, " \bx");
}

TEST(LineReading, RedrawsAfterAChangeOfWidthFromThePromptsFirstRow) {
  struct ResizeCase {
    const char* what;
    int width;
    int reportedColumn;
    std::string redrawn;
  };
  // Before the change the cursor stands 14 columns in: the prompt's 2, then
  // 12 of the line.
  const std::string whole = "\x1b[K> abcdefghijkl\x1b[J";
  const ResizeCase cases[] = {
      {"narrower, reflowed", 10, 4, "\x1b[A\r" + whole},
      {"narrower, not reported", 10, -1, "\x1b[A\r" + whole},
      {"narrower, rows cut", 10, 9, "\r" + whole},
      {"narrower by two rows", 5, -1, "\x1b[2A\r" + whole},
      {"still wide enough", 16, -1, "\r" + whole},
      {"wider", 40, 14, "\r" + whole},
  };
  for (const ResizeCase& c : cases) {
    const Read read =
        readAt(20, "> ", {typed("abcdefghijkl"), resizedTo(c.width, c.reportedColumn)});
    EXPECT_EQ(read.written, "abcdefghijkl" + c.redrawn) << c.what;
  }
  // From the second row of 10 (the cursor 4 columns in): xterm keeps the
  // rows as they were, tmux joins them.
  EXPECT_EQ(readAt(10, "> ", {typed("abcdefghijkl"), resizedTo(20, 4)}).written,
            "abcdefghijkl\x1b[A\r" + whole);
  EXPECT_EQ(readAt(10, "> ", {typed("abcdefghijkl"), resizedTo(20, 14)}).written,
            "abcdefghijkl\r" + whole);
}

TEST(LineReading, RaisesTheSignalOfAControlKeyBetweenItsEchoAndTheRedraw) {
  struct SignalCase {
    const char* what;
    std::string key;
    std::string written;
    std::string line;
  };
  const SignalCase cases[] = {
      // The line is forgotten, as a terminal's line mode does.
      {"Ctrl+C", "\x03", "ab^C{interrupt}\r\n\r\x1b[K> \x1b[Jx\r\n", "x"},
      {"Ctrl+\\", "\x1c", "ab^\\{quit}\r\n\r\x1b[K> \x1b[Jx\r\n", "x"},
      // The line is kept, and drawn again when the program is continued.
      {"Ctrl+Z", "\x1a", "ab{suspend}\r\x1b[K> ab\x1b[Jx\r\n", "abx"},
  };
  for (const SignalCase& c : cases) {
    const Read read = readAt(20, "> ", {typed("ab"), typed(c.key), typed("x"), typed("\r")});
    EXPECT_EQ(read.written, c.written) << c.what;
    EXPECT_EQ(read.line, c.line) << c.what;
    EXPECT_EQ(read.end, ReadEnd::accepted) << c.what;
  }
  // The echo after the whole line, wherever the cursor was in it.
  EXPECT_EQ(readAt(10, "> ", {typed("abcdefghij"), typed(kHome), typed("\x03")}).written,
            "abcdefghij\x1b[A\x1b[B^C{interrupt}\r\n\r\x1b[K> \x1b[J");
}

// Keys that do not fit ring once for all that came together: a long paste
// without its marks is a bell, not one write per byte.
TEST(LineReading, RingsOnceForKeysThatDoNotFitAndCameTogether) {
  EXPECT_EQ(readAt(20, "> ", {typed("abc" + std::string(1000, 'x'))}, 2).written, "ab\a");
  EXPECT_EQ(readAt(20, "> ", {typed("ab"), typed("c"), typed("d")}, 2).written, "ab\a\a");
}

TEST(LineReading, EndsAsTheKeysOrTheTerminalSay) {
  struct EndCase {
    const char* what;
    std::deque<Arrival> script;
    ReadEnd end;
    std::string line;
  };
  const EndCase cases[] = {
      {"Enter", {typed("ab\r")}, ReadEnd::accepted, "ab"},
      {"Enter within a paste", {typed(kPasteStart + "ab\rcd")}, ReadEnd::accepted, "ab"},
      {"Ctrl+D on an empty line", {typed("\x04")}, ReadEnd::endOfInput, ""},
      {"the terminal gone", {typed("ab")}, ReadEnd::endOfInput, "ab"},
      {"a wait that fails", {typed("ab"), waitFails()}, ReadEnd::failed, "ab"},
  };
  for (const EndCase& c : cases) {
    const Read read = readAt(20, "> ", c.script);
    EXPECT_EQ(read.end, c.end) << c.what;
    EXPECT_EQ(read.line, c.line) << c.what;
  }
}

}  // namespace
