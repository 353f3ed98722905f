/*
 * Cuts a label and a line into pieces, one for each character as nextBoundary bounds them, marks
 * each piece plain, known word or hint, and then places every piece on a cell with cellFor, as the
 * terminal's wrapping would. layOut builds a ShownLine in that order and keeps the cell of the
 * first piece after the cursor. textFrom writes pieces back out with their padding and looks, and
 * piecesAlike finds where two layouts begin to differ.
 */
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
    // Caret form by flipping bit 0x40: 0x01 gives ^A and 0x7F gives ^?, two columns that may split
    // across rows.
    return {std::string{'^', static_cast<char>(c.point ^ 0x40)}, 2};
  }
  // The marks after the character take no columns of their own.
  const int columns = chars::columnsOf(c.point);
  return {std::string(character), columns, columns > 1};
}

// The pieces of `text`, one for each character (see line_editor.hpp).
void appendPieces(std::vector<Piece>& pieces, std::string_view text,
                  std::uint8_t look = kPlainLook) {
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t next = nextBoundary(text, at);
    pieces.push_back(pieceOf(text.substr(at, next - at)));
    pieces.back().look = look;
    at = next;
  }
}

// The pieces of bytes `from` to `to` of `line`, the known words' in their
// look.
void appendLinePieces(std::vector<Piece>& pieces, std::string_view line, std::size_t from,
                      std::size_t to, const LineLooks& looks) {
  if (looks.wordLook.empty() || looks.words.empty()) {
    appendPieces(pieces, line.substr(from, to - from));
    return;
  }
  // The text is cut at `to`, so no character runs past it, and the cursor split in layOut stays a
  // boundary between pieces.
  const std::string_view text = line.substr(0, to);
  auto word = looks.words.begin();
  for (std::size_t at = from; at < to;) {
    const std::size_t next = nextBoundary(text, at);
    // The ranges are in order, so the iterator only moves forward: a range ending at or before
    // this piece is passed for good, and the piece takes the word look once the current range has
    // begun.
    while (word != looks.words.end() && word->second <= at) {
      ++word;
    }
    pieces.push_back(pieceOf(text.substr(at, next - at)));
    if (word != looks.words.end() && word->first <= at) {
      pieces.back().look = kWordLook;
    }
    at = next;
  }
}

void placePieces(ShownLine& shown, std::size_t atCursor) {
  shown.cells.reserve(shown.pieces.size());
  int cell = shown.start;
  for (const Piece& piece : shown.pieces) {
    cell = cellFor(cell, piece.columns, piece.whole, shown.width);
    shown.cells.push_back(cell);
    cell += piece.columns;
  }
  shown.end = cell;
  // With the cursor at the line's end and a hint after it, atCursor is the hint's first piece, so
  // the cursor stands where the hint begins; with nothing after it, the cursor stands at the end
  // cell.
  shown.cursor = atCursor < shown.cells.size() ? shown.cells[atCursor] : cell;
}

// What ends a look: the terminal's own again.
constexpr std::string_view kPlainAgain = "\x1b[0m";

}  // namespace

int cellFor(int cell, int columns, bool whole, int width) {
  const int column = cell % width;
  // At width 10, a two-column whole piece at cell 19 (column 9) would overrun, so it begins at 20;
  // at cell 18 it fits and stays. At column 0 a piece never moves. Width must be above 0.
  return whole && column > 0 && column + columns > width ? cell + width - column : cell;
}

int ShownLine::writeFrom(std::size_t index) const {
  return index == 0 ? start : cells[index - 1] + pieces[index - 1].columns;
}

std::string ShownLine::textFrom(std::size_t index) const {
  std::string text;
  std::uint8_t look = kPlainLook;
  for (std::size_t i = index; i < pieces.size(); ++i) {
    if (pieces[i].look != look) {
      look = pieces[i].look;
      text += look == kWordLook ? wordLook : look == kHintLook ? hintLook : kPlainAgain;
    }
    // A look sequence is written only where the look changes, starting from plain, so the text
    // takes the terminal to be plain where writing begins; the blanks before a moved wide piece
    // follow the change and take its look.
    text.append(static_cast<std::size_t>(cells[i] - writeFrom(i)), ' ');
    text += pieces[i].text;
  }
  if (look != kPlainLook) {
    text += kPlainAgain;
  }
  return text;
}

ShownLine layOut(std::string_view label, std::string_view line, std::size_t cursor, int width,
                 int start) {
  return layOut(label, line, cursor, width, start, LineLooks{});
}

ShownLine layOut(std::string_view label, std::string_view line, std::size_t cursor, int width,
                 int start, const LineLooks& looks) {
  if (cursor > line.size()) {
    cursor = line.size();
  }
  ShownLine shown;
  shown.width = width;
  shown.start = start;
  shown.wordLook = looks.wordLook;
  shown.hintLook = looks.hintLook;
  appendPieces(shown.pieces, label);
  appendLinePieces(shown.pieces, line, 0, cursor, looks);
  // The first piece after the cursor, which placePieces turns into the cursor's cell.
  const std::size_t atCursor = shown.pieces.size();
  appendLinePieces(shown.pieces, line, cursor, line.size(), looks);
  if (!looks.hintLook.empty()) {
    appendPieces(shown.pieces, looks.hint, kHintLook);
  }
  placePieces(shown, atCursor);
  return shown;
}

ShownText shownText(std::string_view text) {
  ShownText shown;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t next = nextBoundary(text, at);
    const Piece piece = pieceOf(text.substr(at, next - at));
    shown.text += piece.text;
    shown.columns += piece.columns;
    at = next;
  }
  return shown;
}

std::size_t piecesAlike(const ShownLine& a, const ShownLine& b) {
  const std::size_t most = std::min(a.pieces.size(), b.pieces.size());
  std::size_t same = 0;
  // Only text and look are compared, not columns or cells.
  while (same < most && a.pieces[same].text == b.pieces[same].text &&
         a.pieces[same].look == b.pieces[same].look) {
    ++same;
  }
  return same;
}

}  // namespace cmdcode::editing
