// The line placed on rows as a terminal wraps it, and the prompt measured as
// a terminal writes it.
#include "editing/line_view.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editing/prompt_cells.hpp"

namespace {

using cmdcode::editing::layOut;

// Each case lays out a line with no label, starting at cell `start`, and checks where each
// character lands, where the line ends and where the cursor stands.
TEST(LineView, PlacesTheLineOnRowsAsTheTerminalWrapsIt) {
  struct LayoutCase {
    const char* what;
    std::string line;
    std::size_t cursor;
    int width;
    int start;
    // Cells count across rows as row times width plus column, so at width 4, cell 5 is row 1,
    // column 1; a combining mark gets no entry of its own.
    std::vector<int> cells;
    int end;
    // The cell for the cursor's byte offset: for "ab" at cell 2 in width 4, the cursor after both
    // bytes stands at 4, the next row's start.
    int cursorCell;
  };
  const LayoutCase cases[] = {
      {"fits", "abc", 3, 10, 2, {2, 3, 4}, 5, 5},
      {"wraps after the last column", "abcd", 1, 4, 2, {2, 3, 4, 5}, 6, 3},
      {"fills its row: the cursor on the next", "ab", 2, 4, 2, {2, 3}, 4, 4},
      {"a wide character that does not fit goes whole to the next row",
       "a\xe4\xb8\xad",
       4,
       4,
       2,
       {2, 4},
       6,
       6},
      {"the cursor before it stands on the next row", "a\xe4\xb8\xad", 1, 4, 2, {2, 4}, 6, 4},
      {"a wide character that fits stays", "\xe4\xb8\xad", 0, 4, 2, {2}, 4, 2},
      {"^X splits as two characters do", "a\x01", 2, 4, 2, {2, 3}, 5, 5},
      {"a combining mark takes no column", "e\xcc\x81x", 3, 10, 0, {0, 1}, 2, 1},
      {"broken bytes as ?", "a\xff", 2, 10, 0, {0, 1}, 2, 2},
  };
  for (const LayoutCase& c : cases) {
    const auto shown = layOut("", c.line, c.cursor, c.width, c.start);
    EXPECT_EQ(shown.cells, c.cells) << c.what;
    EXPECT_EQ(shown.end, c.end) << c.what;
    EXPECT_EQ(shown.cursor, c.cursorCell) << c.what;
  }
}

TEST(LineView, WritesTheBlanksThatMoveAWideCharacterOn) {
  // At width 8, the label takes cells 0–3, a takes 4 and ^A takes 5–6, so the wide character
  // cannot fit in cells 7–8; a blank fills 7 and the character starts at 8.
  const auto shown = layOut("(s) ", "a\x01\xe4\xb8\xad", 0, 8, 0);
  EXPECT_EQ(shown.textFrom(0), "(s) a^A \xe4\xb8\xad");
  // Cell 6 falls inside ^A, so the text from it starts at the blank and writing starts at cell 7.
  EXPECT_EQ(shown.textFrom(6), " \xe4\xb8\xad");
  EXPECT_EQ(shown.writeFrom(6), 7);
  EXPECT_EQ(shown.cursor, 4);  // after the label
}

TEST(PromptCells, MeasuresThePromptAsTheTerminalWritesIt) {
  struct PromptCase {
    const char* what;
    std::string prompt;
    int width;
    // The cell after the prompt, counted across rows as in the layout test.
    int end;
    int column;
  };
  const PromptCase cases[] = {
      {"plain", "> ", 80, 2, 2},
      {"a tab to the next multiple of 8", "Cmd:\t", 80, 8, 8},
      {"a tab past 8", "Command:\tx", 80, 17, 17},
      {"a tab stops at the last column", "abcde\t", 8, 7, 7},
      {"colours take no columns", "\x1b[0;31;40m>\x1b[0m ", 80, 2, 2},
      {"an OSC title, ended by BEL or ST", "\x1b]0;t\a>\x1b]2;u\x1b\\ ", 80, 2, 2},
      {"wider than the row", "abcdefghij", 4, 10, 2},
      {"filling its row waits to wrap", "abcd", 4, 4, 3},
      {"a wide character that does not fit", "abc\xe4\xb8\xad", 4, 6, 2},
      {"a backspace and a carriage return", "abc\bd\rx", 80, 1, 1},
  };
  for (const PromptCase& c : cases) {
    const int end = cmdcode::editing::promptEnd(c.prompt, c.width);
    EXPECT_EQ(end, c.end) << c.what;
    // The column comes from `end`: 10 at width 4 gives 2, but "abcd" ending exactly at 4 gives 3,
    // since the cursor waits on the last column.
    EXPECT_EQ(cmdcode::editing::reportedColumn(end, c.width), c.column) << c.what;
  }
}

}  // namespace
