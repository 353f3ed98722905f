#include "editing/line_screen.hpp"

#include <string>
#include <utility>

#include "editing/completion.hpp"
#include "editing/hidden_line.hpp"
#include "editing/line_looks.hpp"
#include "editing/prompt_cells.hpp"

namespace cmdcode::editing {
namespace {

// A terminal that does not tell its width is taken to have the usual one.
constexpr int kUnknownWidth = 80;

// A cursor move of `count` (a count of 1 is the default, left out).
std::string csi(int count, char final) {
  return count == 1 ? std::string("\x1b[") + final : "\x1b[" + std::to_string(count) + final;
}

// `text` as rows for a terminal that reads raw: each of its lines over what
// the row held before, and a line end after each, the last included.
std::string rowsOf(std::string_view text, int width) {
  std::string rows;
  for (std::size_t at = 0; at < text.size() || rows.empty();) {
    std::size_t end = text.find('\n', at);
    if (end == std::string_view::npos) {
      end = text.size();
    }
    std::string_view row = text.substr(at, end - at);
    if (row.ends_with('\r')) {
      row.remove_suffix(1);
    }
    rows += row;
    // A row written to its last column waits to wrap; an erase there would
    // take that column, and there is nothing after it to erase.
    const int cells = promptEnd(row, width);
    if (cells == 0 || cells % width != 0) {
      rows += "\x1b[K";
    }
    rows += "\r\n";
    at = end + 1;
  }
  return rows;
}

}  // namespace

LineScreen::LineScreen(ScreenSink& sink, Prompt prompt) : sink_(sink), prompt_(prompt.text) {
  measureWidth();
  const int measured = promptEnd(prompt_, width_);
  if (prompt.column >= 0 && prompt.column < width_ &&
      prompt.column != reportedColumn(measured, width_)) {
    foreignColumn_ = prompt.column;
  }
  placePrompt();
  cursor_ = lineStart_;
  shown_ = layOut({}, {}, 0, width_, lineStart_);
  // A prompt that ends in the row's last column leaves the cursor waiting
  // to wrap: the line's first row is the next one.
  if (foreignColumn_ < 0 && lineStart_ > 0 && lineStart_ % width_ == 0) {
    waitingToWrap_ = true;
    std::string out;
    settle(out);
    sink_.write(out);
  }
}

void LineScreen::update(const LineEditor& editor) {
  std::string out;
  drawLine(out, editor);
  if (!out.empty()) {
    sink_.write(out);
  }
}

void LineScreen::redraw(const LineEditor& editor, std::string before) {
  // Only the prompt's text can be written again on a new row.
  foreignColumn_ = -1;
  measureWidth();
  placePrompt();
  before += '\r';
  cursor_ = 0;
  waitingToWrap_ = false;
  drawAll(before, editor);
  sink_.write(before);
}

void LineScreen::clearScreen(const LineEditor& editor) {
  std::string out;
  if (foreignColumn_ < 0) {
    out = "\x1b[H\x1b[2J";
    cursor_ = 0;
    waitingToWrap_ = false;
  } else {
    // Where the prompt's row is on the screen is not known: everything
    // above it is cleared instead (a reverse index on the top row scrolls
    // a blank row in, which is cleared likewise).
    moveTo(out, 0);
    out += "\x1bM\x1b[1J\x1b[2K\x1b[B";
  }
  drawAll(out, editor);
  sink_.write(out);
}

void LineScreen::resized(const LineEditor& editor, int column) {
  const int oldWidth = width_;
  measureWidth();
  // A reflow keeps the cursor as many cells from the prompt's start as it
  // was; a cut keeps it on its row.
  const bool reflowed = column < 0 || column == cursor_ % width_;
  const int rowsUp = reflowed ? cursor_ / width_ : cursor_ / oldWidth;
  std::string out = rowsUp > 0 ? csi(rowsUp, 'A') : std::string();
  out += '\r';
  cursor_ = 0;
  waitingToWrap_ = false;
  placePrompt();
  drawAll(out, editor);
  sink_.write(out);
}

void LineScreen::finish(std::string_view line) {
  std::string out;
  const std::string shown = shownText(line);
  draw(out, layOut({}, shown, shown.size(), width_, lineStart_));
  newRow(out);
  sink_.write(out);
}

void LineScreen::newRow(std::string& out) const {
  // A line that fills its last row has the cursor on the next row already.
  if (cursor_ == 0 || cursor_ % width_ != 0) {
    out += "\r\n";
  }
}

void LineScreen::leaveLine(std::string& out, const LineEditor& editor) {
  if (mask_ >= 0) {
    // A secret leaves as it was shown: its mask, or nothing.
    const std::string shown = shownText(editor.line());
    draw(out, layOut({}, shown, shown.size(), width_, lineStart_));
  } else {
    LineLooks looks = looksOf(editor);
    looks.hintLook = {};
    draw(out, layOut({}, editor.line(), editor.line().size(), width_, lineStart_, looks));
  }
  newRow(out);
}

void LineScreen::finish(const LineEditor& editor) {
  std::string out;
  leaveLine(out, editor);
  sink_.write(out);
}

void LineScreen::listCompletions(const LineEditor& editor) {
  std::string out;
  if (asking_) {
    out = "\r\n";
    asking_ = false;
  } else {
    leaveLine(out, editor);
  }
  out += listInColumns(editor.completions(), width_);
  redraw(editor, std::move(out));
}

void LineScreen::ask(const LineEditor& editor, std::string_view question) {
  std::string out;
  leaveLine(out, editor);
  out += question;
  asking_ = true;
  sink_.write(out);
}

void LineScreen::finishWithControl(std::string_view line, std::string_view echo) {
  std::string out;
  const std::string shown = shownText(line);
  draw(out, layOut({}, shown, shown.size(), width_, lineStart_));
  out += echo;
  sink_.write(out);
}

void LineScreen::bell() { sink_.write("\a"); }

void LineScreen::hide(char mask) { mask_ = static_cast<unsigned char>(mask); }

void LineScreen::printAbove(const LineEditor& editor, std::string_view text) {
  std::string out;
  moveTo(out, 0);
  out += rowsOf(text, width_);
  // The rows below the text may still show the line: redraw erases them.
  redraw(editor, std::move(out));
}

void LineScreen::measureWidth() {
  width_ = sink_.columns();
  if (width_ <= 0) {
    width_ = kUnknownWidth;
  }
}

void LineScreen::placePrompt() {
  lineStart_ = foreignColumn_ >= 0 ? foreignColumn_ : promptEnd(prompt_, width_);
}

void LineScreen::draw(std::string& out, ShownLine next) {
  const std::size_t same = piecesAlike(shown_, next);
  if (same < next.pieces.size() || same < shown_.pieces.size() || staleAfter_) {
    const int from = next.writeFrom(same);
    moveTo(out, from);
    out += next.textFrom(same);
    if (next.end > from) {
      cursor_ = next.end;
      waitingToWrap_ = next.end % width_ == 0;
    }
    if (shown_.end > next.end || staleAfter_) {
      settle(out);
      out += "\x1b[J";
      staleAfter_ = false;
    }
  }
  moveTo(out, next.cursor);
  settle(out);
  shown_ = std::move(next);
}

void LineScreen::drawLine(std::string& out, const LineEditor& editor) {
  if (mask_ >= 0) {
    // No looks: a word's colour would tell what the secret holds.
    const HiddenLine hidden = hideLine(editor.line(), editor.cursor(), static_cast<char>(mask_));
    draw(out, layOut(editor.label(), hidden.text, hidden.cursor, width_, lineStart_));
    return;
  }
  draw(out,
       layOut(editor.label(), editor.line(), editor.cursor(), width_, lineStart_, looksOf(editor)));
}

std::string LineScreen::shownText(std::string_view line) const {
  if (mask_ >= 0) {
    return hideLine(line, line.size(), static_cast<char>(mask_)).text;
  }
  return std::string(line);
}

void LineScreen::drawAll(std::string& out, const LineEditor& editor) {
  // The rows are written over and what is left after them erased then:
  // tmux takes an erase to the screen's end from its first cell for a
  // clear screen, and keeps what it erased in its history.
  if (foreignColumn_ < 0) {
    out += "\x1b[K";
    out += prompt_;
    cursor_ = lineStart_;
    waitingToWrap_ = lineStart_ > 0 && lineStart_ % width_ == 0;
  } else {
    moveTo(out, lineStart_);
    out += "\x1b[K";
  }
  shown_ = layOut({}, {}, 0, width_, lineStart_);
  staleAfter_ = true;
  drawLine(out, editor);
}

void LineScreen::moveTo(std::string& out, int cell) {
  if (cell == cursor_) {
    return;
  }
  settle(out);
  const int fromRow = cursor_ / width_;
  const int fromColumn = cursor_ % width_;
  const int toRow = cell / width_;
  const int toColumn = cell % width_;
  if (toRow < fromRow) {
    out += csi(fromRow - toRow, 'A');
  } else if (toRow > fromRow) {
    out += csi(toRow - fromRow, 'B');
  }
  if (toColumn == 0 && fromColumn > 0) {
    out += '\r';
  } else if (toColumn == fromColumn - 1) {
    out += '\b';
  } else if (toColumn < fromColumn) {
    out += csi(fromColumn - toColumn, 'D');
  } else if (toColumn > fromColumn) {
    out += csi(toColumn - fromColumn, 'C');
  }
  cursor_ = cell;
}

void LineScreen::settle(std::string& out) {
  if (waitingToWrap_) {
    // A blank that wraps, and back onto it: the cursor at the next row's
    // start, the row above marked as wrapped for a terminal that reflows.
    out += " \b";
    waitingToWrap_ = false;
  }
}

}  // namespace cmdcode::editing
