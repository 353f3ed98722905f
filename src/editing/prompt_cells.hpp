// Where a prompt leaves the cursor, measured as the terminal writes it.
// Internal to the library.
#pragma once

#include <string_view>

namespace cmdcode::editing {

// The cell (see line_view.hpp) after `prompt` written from the first column
// of a row `width` wide: escape sequences (colours, a title) take no columns,
// a tab goes on to the next multiple of 8 within the row, a backspace back
// one column, a carriage return to the row's start; other controls take no
// columns; wide characters that do not fit go whole to the next row.
int promptEnd(std::string_view prompt, int width);

// The column (from 0) a terminal reports for the cursor at `cell`: a row
// filled to its last column leaves the cursor there, waiting to wrap.
int reportedColumn(int cell, int width);

}  // namespace cmdcode::editing
