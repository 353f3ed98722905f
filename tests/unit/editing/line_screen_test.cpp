// The rows the line editor leaves on a terminal's screen (screen_grid.hpp)
// after any keys: the prompt, then the search label and the line wrapped as
// the terminal wraps them, nothing else, and the cursor where the editor's
// cursor is, however few bytes each key was drawn with.
#include <gtest/gtest.h>

#include <cstddef>
#include <deque>
#include <random>
#include <string>
#include <vector>

#include "editing/line_editor.hpp"
#include "editing/line_history.hpp"
#include "editing/line_reading.hpp"
#include "screen_grid.hpp"
#include "scripted_terminal.hpp"

namespace {

using cmdcode::editing::LineEditor;
using cmdcode::editing::LineHistory;

struct Shown {
  std::vector<std::string> rows;
  int row;
  int column;
};

// Leading empty rows left out, the cursor's row counted without them.
Shown fromFirstRow(const ScreenGrid& grid) {
  std::vector<std::string> rows = grid.rows();
  int skipped = 0;
  while (!rows.empty() && rows.front().empty()) {
    rows.erase(rows.begin());
    ++skipped;
  }
  return {rows, grid.row() - skipped, grid.column()};
}

// What the screen should show: the text before the line, then the line
// (tabs as ^I), written in one go; the cursor after its first `cursor`
// bytes.
Shown expected(const std::string& before, const std::string& line, std::size_t cursor, int width) {
  const auto shown = [](std::string_view text) {
    std::string out;
    for (const char c : text) {
      out += c == '\t' ? std::string("^I") : std::string(1, c);
    }
    return out;
  };
  ScreenGrid atCursor(width);
  atCursor.write(before + shown(std::string_view(line).substr(0, cursor)));
  ScreenGrid whole(width);
  whole.write(before + shown(line));
  Shown result = fromFirstRow(whole);
  result.row = atCursor.row();
  result.column = atCursor.column();
  // Before a wide character that the row has no room for, the cursor
  // stands where it goes: at the next row's start, as readline puts it.
  if (cursor < line.size() && result.column + 2 > width &&
      cmdcode::chars::columnsOf(cmdcode::chars::decodeUtf8(line.substr(cursor)).point) == 2) {
    ++result.row;
    result.column = 0;
  }
  return result;
}

struct PromptCase {
  const char* what;
  std::string onScreen;  // written before the read
  std::string text;      // the prompt's text as the console knows it
  int column;
};

TEST(LineScreen, LeavesThePromptAndTheLineWrappedWhateverTheKeys) {
  const std::string keys[] = {"a",
                              "bc",
                              "0123456789abcdefghij",
                              "\xe4\xb8\xad",
                              "e\xcc\x81",
                              "\t",
                              "\x1b[D",
                              "\x1b[C",
                              "\x01",
                              "\x05",
                              "\x7f",
                              "\x1b[3~",
                              "\x17",
                              "\x15",
                              "\x0b",
                              "\x0c",
                              "x y",
                              "\x12"};
  const PromptCase prompts[] = {
      {"the console's prompt", "> ", "> ", -1},
      {"a prompt the console did not write all of", "\n\nN> ", "> ", 3},
      {"a prompt wider than the row", "pppppppppppppppp> ", "pppppppppppppppp> ", -1},
  };
  std::mt19937 random(28);
  for (const PromptCase& prompt : prompts) {
    for (const int width : {4, 7, 10, 13}) {
      for (int run = 0; run < 6; ++run) {
        std::deque<Arrival> script;
        for (int i = 0; i < 20; ++i) {
          script.push_back(typed(keys[random() % std::size(keys)]));
        }
        // The screen after the first n arrivals, for each n.
        for (std::size_t n = 1; n <= script.size(); ++n) {
          LineHistory history;
          LineEditor editor(history, 255);
          ScriptedTerminal terminal(
              width, {script.begin(), script.begin() + static_cast<std::ptrdiff_t>(n)});
          ScreenGrid grid(width);
          grid.write(prompt.onScreen);
          cmdcode::editing::readLine(editor, terminal, terminal, {prompt.text, prompt.column});
          grid.write(terminal.written());
          const Shown got = fromFirstRow(grid);
          const std::string before = prompt.column < 0
                                         ? prompt.text
                                         : prompt.onScreen.substr(prompt.onScreen.rfind('\n') + 1);
          const Shown want =
              expected(before + editor.label(), editor.line(), editor.cursor(), width);
          const std::string where = std::string(prompt.what) + ", width " + std::to_string(width) +
                                    ", after " + std::to_string(n) + " of run " +
                                    std::to_string(run) + ": line " +
                                    ::testing::PrintToString(editor.line()) + ", cursor " +
                                    std::to_string(editor.cursor()) + ", last key " +
                                    ::testing::PrintToString(script[n - 1].bytes);
          ASSERT_EQ(got.rows, want.rows) << where;
          ASSERT_EQ(got.row, want.row) << where;
          ASSERT_EQ(got.column, want.column) << where;
        }
      }
    }
  }
}

}  // namespace
