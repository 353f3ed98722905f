#include "editing/line_view.hpp"

#include <algorithm>

#include "editing/char_width.hpp"
#include "editing/line_editor.hpp"

namespace cmdcode::editing {
namespace {

Piece pieceOf(std::string_view character) {
  const chars::Utf8Char c = chars::decodeUtf8(character);
  if (c.point == chars::kInvalid || (c.point >= 0x80 && c.point < 0xA0)) {
    return {"?", 1};
  }
  if (c.point < 0x20 || c.point == 0x7F) {
    return {std::string{'^', static_cast<char>(c.point ^ 0x40)}, 2};
  }
  // The marks after the character take no columns of their own.
  const int columns = chars::columnsOf(c.point);
  return {std::string(character), columns, columns > 1};
}

// The pieces of `text`, one for each character (see line_editor.hpp).
void appendPieces(std::vector<Piece>& pieces, std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t next = nextBoundary(text, at);
    pieces.push_back(pieceOf(text.substr(at, next - at)));
    at = next;
  }
}

}  // namespace

int cellFor(int cell, int columns, bool whole, int width) {
  const int column = cell % width;
  return whole && column > 0 && column + columns > width ? cell + width - column : cell;
}

int ShownLine::writeFrom(std::size_t index) const {
  return index == 0 ? start : cells[index - 1] + pieces[index - 1].columns;
}

std::string ShownLine::textFrom(std::size_t index) const {
  std::string text;
  for (std::size_t i = index; i < pieces.size(); ++i) {
    text.append(static_cast<std::size_t>(cells[i] - writeFrom(i)), ' ');
    text += pieces[i].text;
  }
  return text;
}

ShownLine layOut(std::string_view label, std::string_view line, std::size_t cursor, int width,
                 int start) {
  if (cursor > line.size()) {
    cursor = line.size();
  }
  ShownLine shown;
  shown.width = width;
  shown.start = start;
  appendPieces(shown.pieces, label);
  appendPieces(shown.pieces, line.substr(0, cursor));
  const std::size_t atCursor = shown.pieces.size();
  appendPieces(shown.pieces, line.substr(cursor));

  shown.cells.reserve(shown.pieces.size());
  int cell = start;
  for (const Piece& piece : shown.pieces) {
    cell = cellFor(cell, piece.columns, piece.whole, width);
    shown.cells.push_back(cell);
    cell += piece.columns;
  }
  shown.end = cell;
  shown.cursor = atCursor < shown.cells.size() ? shown.cells[atCursor] : cell;
  return shown;
}

std::size_t piecesAlike(const ShownLine& a, const ShownLine& b) {
  const std::size_t most = std::min(a.pieces.size(), b.pieces.size());
  std::size_t same = 0;
  while (same < most && a.pieces[same].text == b.pieces[same].text) {
    ++same;
  }
  return same;
}

}  // namespace cmdcode::editing
