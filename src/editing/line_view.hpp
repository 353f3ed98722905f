// What the line editor shows of a line in the columns after the prompt:
// one row, scrolled sideways so that the cursor stays in view. Internal to
// the library.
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
};

// The pieces of `text`, one for each character (see line_editor.hpp).
std::vector<Piece> piecesOf(std::string_view text);

// The columns `text` takes, shown as pieces.
int columnsOf(std::string_view text);

// All of `text` as pieces, for a line that is done.
std::string shownWhole(std::string_view text);

struct ShownLine {
  std::string text;      // what to write
  int columns = 0;       // the columns it takes
  int cursorColumn = 0;  // where the cursor goes, from its first column
};

class LineView {
 public:
  // `label`, then `line` with the cursor `cursor` bytes in, fitted to the
  // first `width` - 1 of the `width` columns left on the row. The
  // first character shown stays from one call to the next unless the cursor
  // leaves the view, so that the line does not jump as it is edited.
  ShownLine show(std::string_view label, std::string_view line, std::size_t cursor, int width);

 private:
  std::size_t first_ = 0;
};

}  // namespace cmdcode::editing
