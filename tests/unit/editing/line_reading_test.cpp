// The line reader's loop and drawing at a scripted terminal: the bytes it
// writes as keys arrive (one at a time or together), as the line scrolls
// within its row, as the window changes width, and around the signals of
// Ctrl+C, Ctrl+\ and Ctrl+Z; and how each read ends.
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
            std::size_t capacity = 255) {
  LineHistory history;
  LineEditor editor(history, capacity);
  ScriptedTerminal terminal(width, std::move(script));
  const ReadEnd end = cmdcode::editing::readLine(editor, terminal, terminal, prompt);
  return {end, editor.line(), terminal.written()};
}

std::string left(int columns) { return "\x1b[" + std::to_string(columns) + "D"; }

struct DrawCase {
  const char* what;
  std::deque<Arrival> script;
  std::string written;
};

TEST(LineReading, DrawsOnceForKeysThatArriveTogether) {
  const DrawCase cases[] = {
      {"all at once", {typed("abc\r")}, "\x1b[Kabc\r\n"},
      {"one at a time",
       {typed("a"), typed("b"), typed("\r")},
       "a\x1b[K" + left(1) + "ab\x1b[K" + left(2) + "\x1b[Kab\r\n"},
      {"a paste, its controls ignored rather than raised",
       {typed(kPasteStart +
              "a\x03"
              "b" +
              kPasteEnd),
        typed("\r")},
       "ab\x1b[K" + left(2) + "\x1b[Kab\r\n"},
  };
  for (const DrawCase& c : cases) {
    const Read read = readAt(20, "> ", c.script);
    EXPECT_EQ(read.written, c.written) << c.what;
    EXPECT_EQ(read.end, ReadEnd::accepted) << c.what;
  }
}

TEST(LineReading, ScrollsALongLineWithinTheRowLeftByThePrompt) {
  // Ten columns less the prompt's two and the last one, which stays empty.
  const Read read = readAt(10, "> ", {typed("abcdefghij"), typed(kHome), typed("\r")});
  EXPECT_EQ(read.written,
            "defghij\x1b[K"                            // the end in view, the cursor after it
                + left(7) + "abcdefg\x1b[K" + left(7)  // Home: the start in view
                + "\x1b[Kabcdefghij\r\n");             // Enter: the whole line
  EXPECT_EQ(read.line, "abcdefghij");
}

TEST(LineReading, TakesEightyColumnsWhenTheTerminalDoesNotSay) {
  const Read read = readAt(0, "> ", {typed(std::string(100, 'x'))});
  EXPECT_EQ(read.written, std::string(77, 'x') + "\x1b[K");
}

TEST(LineReading, LeavesThePromptsControlSequencesOutOfItsWidth) {
  const std::string prompts[] = {"> ", "\x1b[1m>\x1b[0m ", "\x1b[38;5;208m>\x1b[m "};
  for (const std::string& prompt : prompts) {
    // Ctrl+L draws the prompt again, on a cleared screen.
    const Read read = readAt(10, prompt, {typed("abcdefghij"), typed("\x0c")});
    EXPECT_EQ(read.written, "defghij\x1b[K\x1b[H\x1b[2J\r\x1b[J" + prompt + "defghij\x1b[K")
        << ::testing::PrintToString(prompt);
  }
}

TEST(LineReading, RedrawsAfterAChangeOfWidthFromTheRowTheCursorIsOn) {
  struct ResizeCase {
    const char* what;
    int width;
    int reportedColumn;
    std::string redrawn;
  };
  // Before the change the cursor stands 14 columns in: the prompt's 2, then
  // 12 of the line.
  const ResizeCase cases[] = {
      {"narrower, reflowed", 10, 4, "\x1b[1A\r\x1b[J> fghijkl\x1b[K"},
      {"narrower, not reported", 10, -1, "\x1b[1A\r\x1b[J> fghijkl\x1b[K"},
      {"narrower, rows cut", 10, 9, "\r\x1b[J> fghijkl\x1b[K"},
      {"narrower by two rows", 5, -1, "\x1b[2A\r\x1b[J> kl\x1b[K"},
      {"still wide enough", 16, -1, "\r\x1b[J> abcdefghijkl\x1b[K"},
      {"wider", 40, 14, "\r\x1b[J> abcdefghijkl\x1b[K"},
  };
  for (const ResizeCase& c : cases) {
    const Read read =
        readAt(20, "> ", {typed("abcdefghijkl"), resizedTo(c.width, c.reportedColumn)});
    EXPECT_EQ(read.written, "abcdefghijkl\x1b[K" + c.redrawn) << c.what;
  }
}

TEST(LineReading, RaisesTheSignalOfAControlKeyBetweenItsEchoAndTheRedraw) {
  struct SignalCase {
    const char* what;
    std::string key;
    std::string written;
    std::string line;
  };
  const std::string typedAb = "ab\x1b[K";
  const SignalCase cases[] = {
      // The line is forgotten, as a terminal's line mode does.
      {"Ctrl+C", "\x03",
       typedAb + left(2) + "\x1b[Kab^C{interrupt}\r\n\r\x1b[J> \x1b[K" + "x\x1b[K" + left(1) +
           "\x1b[Kx\r\n",
       "x"},
      {"Ctrl+\\", "\x1c",
       typedAb + left(2) + "\x1b[Kab^\\{quit}\r\n\r\x1b[J> \x1b[K" + "x\x1b[K" + left(1) +
           "\x1b[Kx\r\n",
       "x"},
      // The line is kept, and drawn again when the program is continued.
      {"Ctrl+Z", "\x1a",
       typedAb + left(2) + "ab\x1b[K{suspend}\r\x1b[J> ab\x1b[K" + left(2) + "abx\x1b[K" + left(3) +
           "\x1b[Kabx\r\n",
       "abx"},
  };
  for (const SignalCase& c : cases) {
    const Read read = readAt(20, "> ", {typed("ab"), typed(c.key), typed("x"), typed("\r")});
    EXPECT_EQ(read.written, c.written) << c.what;
    EXPECT_EQ(read.line, c.line) << c.what;
    EXPECT_EQ(read.end, ReadEnd::accepted) << c.what;
  }
}

// Keys that do not fit ring once for all that came together: a long paste
// without its marks is a bell, not one write per byte.
TEST(LineReading, RingsOnceForKeysThatDoNotFitAndCameTogether) {
  EXPECT_EQ(readAt(20, "> ", {typed("abc" + std::string(1000, 'x'))}, 2).written, "ab\x1b[K\a");
  EXPECT_EQ(readAt(20, "> ", {typed("ab"), typed("c"), typed("d")}, 2).written, "ab\x1b[K\a\a");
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
