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
#include <string>
#include <string_view>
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

  // Where writing piece `index` (or the end, at size()) begins: the blanks
  // that move a wide piece to the next row come first.
  int writeFrom(std::size_t index) const;
  // Piece `index` and all after it, with those blanks, as they are written.
  std::string textFrom(std::size_t index) const;
};

// `label`, then `line` with the cursor `cursor` bytes in.
ShownLine layOut(std::string_view label, std::string_view line, std::size_t cursor, int width,
                 int start);

// How many pieces the two begin with alike; both must start at one cell and
// have one width, so that those pieces stand in the same cells.
std::size_t piecesAlike(const ShownLine& a, const ShownLine& b);

}  // namespace cmdcode::editing
