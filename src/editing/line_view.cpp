#include "editing/line_view.hpp"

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
  return {std::string(character), chars::columnsOf(c.point)};
}

int columnsBetween(const std::vector<Piece>& pieces, std::size_t from, std::size_t to) {
  int columns = 0;
  for (std::size_t i = from; i < to; ++i) {
    columns += pieces[i].columns;
  }
  return columns;
}

}  // namespace

std::vector<Piece> piecesOf(std::string_view text) {
  std::vector<Piece> pieces;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t next = nextBoundary(text, at);
    pieces.push_back(pieceOf(text.substr(at, next - at)));
    at = next;
  }
  return pieces;
}

int columnsOf(std::string_view text) {
  const std::vector<Piece> pieces = piecesOf(text);
  return columnsBetween(pieces, 0, pieces.size());
}

std::string shownWhole(std::string_view text) {
  std::string shown;
  for (const Piece& piece : piecesOf(text)) {
    shown += piece.text;
  }
  return shown;
}

ShownLine LineView::show(std::string_view label, std::string_view line, std::size_t cursor,
                         int width) {
  if (cursor > line.size()) {
    cursor = line.size();
  }
  std::vector<Piece> pieces = piecesOf(label);
  std::size_t at = pieces.size();
  for (const Piece& piece : piecesOf(line.substr(0, cursor))) {
    pieces.push_back(piece);
  }
  at = pieces.size();
  for (const Piece& piece : piecesOf(line.substr(cursor))) {
    pieces.push_back(piece);
  }

  // The last column stays empty: a terminal that has written there waits to
  // wrap, and the cursor could not stand after the text. So the text and
  // the cursor both keep within the others.
  const int room = width > 1 ? width - 1 : 0;
  if (first_ > at) {
    first_ = at;
  }
  while (first_ < at && columnsBetween(pieces, first_, at) > room) {
    ++first_;
  }
  // Text taken away: show more of the start again where it fits.
  while (first_ > 0 && columnsBetween(pieces, first_ - 1, pieces.size()) <= room) {
    --first_;
  }

  ShownLine shown;
  shown.cursorColumn = columnsBetween(pieces, first_, at);
  for (std::size_t i = first_; i < pieces.size(); ++i) {
    if (shown.columns + pieces[i].columns > room) {
      break;
    }
    shown.text += pieces[i].text;
    shown.columns += pieces[i].columns;
  }
  return shown;
}

}  // namespace cmdcode::editing
