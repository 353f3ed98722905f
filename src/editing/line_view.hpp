// What the line editor shows of a line after the prompt: every character as
// the terminal is given it, placed on rows as the terminal's wrapping places
// it, so that the whole line is in view over as many rows as it needs.
// Internal to the library.
//
// Places on the screen are cells, counted from the first column of the row
// the prompt begins on: row × width + column. A cell that is a multiple of
// the width is the first column of a row, never the place past a row's last
// column.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace cmdcode::editing {

// One character as the terminal is given it: controls as ^X, bytes that
// start no character as '?', anything else as it is.
struct Piece {
  std::string text;
  int columns;
  // A wide character: the terminal moves it to the next row whole when it
  // does not fit before the row's end. ^X is two characters and may split.
  bool whole = false;
  // How it looks (see LineLooks): plain, a known word, the hint.
  std::uint8_t look = 0;
};

inline constexpr std::uint8_t kPlainLook = 0, kWordLook = 1, kHintLook = 2;

// What stands out in a line: the known words in their look, and the hint
// after the line in its own. The looks are escape sequences (SGR) that set
// a whole style; an empty one leaves its part plain (a hint: not shown).
struct LineLooks {
  // Byte ranges [first, second) of the line, in order, shown in wordLook.
  std::vector<std::pair<std::size_t, std::size_t>> words;
  std::string_view wordLook;
  std::string_view hint;
  std::string_view hintLook;
};

// The cell a piece of `columns` begins in when the terminal writes it at
// `cell` on rows `width` wide: a whole piece that does not fit before the
// row's end goes to the next row.
int cellFor(int cell, int columns, bool whole, int width);

// A label and a line placed on rows `width` wide from cell `start`.
struct ShownLine {
  int width = 0;
  int start = 0;
  std::vector<Piece> pieces;
  std::vector<int> cells;  // where each piece begins, after any padding
  int end = 0;             // the cell after the last piece
  int cursor = 0;          // the cell the cursor stands in
  std::string_view wordLook;
  std::string_view hintLook;

  // Where writing piece `index` (or the end, at size()) begins: the blanks
  // that move a wide piece to the next row come first.
  int writeFrom(std::size_t index) const;
  // Piece `index` and all after it, with those blanks, as they are written,
  // each in its look, and the terminal's own look again after them.
  std::string textFrom(std::size_t index) const;
};

// `label`, then `line` with the cursor `cursor` bytes in.
ShownLine layOut(std::string_view label, std::string_view line, std::size_t cursor, int width,
                 int start);

// The same, with the parts of the line that `looks` picks out in their
// looks and its hint after the line.
ShownLine layOut(std::string_view label, std::string_view line, std::size_t cursor, int width,
                 int start, const LineLooks& looks);

// Text as a line shows it (controls as ^X), and the columns it takes.
struct ShownText {
  std::string text;
  int columns = 0;
};
ShownText shownText(std::string_view text);

// How many pieces the two begin with alike; both must start at one cell and
// have one width, so that those pieces stand in the same cells, looking
// the same.
std::size_t piecesAlike(const ShownLine& a, const ShownLine& b);

}  // namespace cmdcode::editing
