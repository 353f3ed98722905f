/*
 * Follows the cursor through a prompt byte by byte, as a terminal would move it, passing over each
 * escape sequence whole, and turns a cell into the column a terminal reports for it.
 */
#include "editing/prompt_cells.hpp"

#include <algorithm>

#include "editing/char_width.hpp"
#include "editing/line_view.hpp"

namespace cmdcode::editing {
namespace {

constexpr char kEscape = '\x1b', kBell = '\a';
constexpr int kTabStop = 8;

// Where the escape sequence at `at` ends: CSI up to its final byte, OSC and
// the other strings up to BEL or ST, any other escape after its next byte.
std::size_t escapeEnd(std::string_view text, std::size_t at) {
  // A lone ESC at the end runs to the text's end, as an unfinished sequence does.
  if (at + 1 >= text.size()) {
    return text.size();
  }
  const char kind = text[at + 1];
  std::size_t i = at + 2;
  if (kind == '[') {
    // Parameter and intermediate bytes lie outside 0x40 to 0x7E; the first byte inside that range
    // ends the sequence.
    while (i < text.size() && (text[i] < 0x40 || text[i] > 0x7E)) {
      ++i;
    }
    return std::min(i + 1, text.size());
  }
  if (kind == ']' || kind == 'P' || kind == '_' || kind == '^' || kind == 'X') {
    for (; i < text.size(); ++i) {
      if (text[i] == kBell) {
        return i + 1;
      }
      if (text[i] == kEscape && i + 1 < text.size() && text[i + 1] == '\\') {
        return i + 2;
      }
    }
    return text.size();
  }
  return at + 2;
}

}  // namespace

int promptEnd(std::string_view prompt, int width) {
  int cell = 0;
  for (std::size_t at = 0; at < prompt.size();) {
    const char byte = prompt[at];
    const int column = cell % width;
    if (byte == kEscape) {
      at = escapeEnd(prompt, at);
      continue;
    }
    ++at;
    if (byte == '\t') {
      // Capped at the last column and never moving backward: at width 80, a tab at column 77 goes
      // to 79, and one at column 79 stays there.
      cell += std::max(std::min((column / kTabStop + 1) * kTabStop, width - 1) - column, 0);
    } else if (byte == '\b') {
      // A backspace at column 0 does not go back to the row above.
      cell -= column > 0 ? 1 : 0;
    } else if (byte == '\r') {
      cell -= column;
    } else if (static_cast<unsigned char>(byte) >= 0x20 && byte != 0x7F) {
      // Decoded from the lead byte just passed; the rest of its bytes are then skipped.
      const chars::Utf8Char c = chars::decodeUtf8(prompt.substr(at - 1));
      at += static_cast<std::size_t>(c.length - 1);
      const int columns = c.point == chars::kInvalid ? 1 : chars::columnsOf(c.point);
      cell = cellFor(cell, columns, columns > 1, width) + columns;
    }
  }
  return cell;
}

int reportedColumn(int cell, int width) {
  // At width 80, cell 80 reports 79, cell 85 reports 5 and cell 0 reports 0.
  return cell > 0 && cell % width == 0 ? width - 1 : cell % width;
}

}  // namespace cmdcode::editing
