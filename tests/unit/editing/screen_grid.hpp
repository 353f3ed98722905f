// A terminal's screen as far as the line editor draws on it: rows of cells,
// the cursor, autowrap with its wait after the last column (xterm's), and
// the controls and escape sequences the editor writes, so that a test can
// read the rows its bytes leave.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "editing/char_width.hpp"

class ScreenGrid {
 public:
  explicit ScreenGrid(int width, int height = 60)
      : width_(width), cells_(static_cast<std::size_t>(height), blankRow()) {}

  void write(std::string_view bytes) {
    for (std::size_t at = 0; at < bytes.size();) {
      if (bytes[at] == '\x1b') {
        at = escape(bytes, at);
        continue;
      }
      const cmdcode::chars::Utf8Char c = cmdcode::chars::decodeUtf8(bytes.substr(at));
      control(bytes.substr(at, static_cast<std::size_t>(c.length)), c.point);
      at += static_cast<std::size_t>(c.length);
    }
  }

  // The rows, blanks at their ends and empty rows at the end left out.
  std::vector<std::string> rows() const {
    std::vector<std::string> rows;
    for (const auto& row : cells_) {
      std::string text;
      for (const std::string& cell : row) {
        text += cell;
      }
      rows.push_back(text.substr(0, text.find_last_not_of(' ') + 1));
    }
    while (!rows.empty() && rows.back().empty()) {
      rows.pop_back();
    }
    return rows;
  }

  // The cursor, on the next row when it waits to wrap.
  int row() const { return waiting_ ? row_ + 1 : row_; }
  int column() const { return waiting_ ? 0 : column_; }

 private:
  std::vector<std::string> blankRow() const {
    return std::vector<std::string>(static_cast<std::size_t>(width_), " ");
  }

  void control(std::string_view character, char32_t point) {
    if (point == '\r') {
      column_ = 0;
      waiting_ = false;
    } else if (point == '\n') {
      lineFeed();
      waiting_ = false;
    } else if (point == '\b') {
      column_ = std::max(column_ - 1, 0);
      waiting_ = false;
    } else if (point >= 0x20) {
      print(character, cmdcode::chars::columnsOf(point));
    }
  }

  void print(std::string_view character, int columns) {
    if (columns == 0) {
      // A mark joins the character before it.
      cells_[static_cast<std::size_t>(row_)]
            [static_cast<std::size_t>(waiting_ ? column_ : std::max(column_ - 1, 0))] += character;
      return;
    }
    if (waiting_ || column_ + columns > width_) {
      column_ = 0;
      lineFeed();
      waiting_ = false;
    }
    auto& row = cells_[static_cast<std::size_t>(row_)];
    row[static_cast<std::size_t>(column_)] = std::string(character);
    if (columns == 2) {
      row[static_cast<std::size_t>(column_) + 1] = "";
    }
    column_ += columns;
    if (column_ == width_) {
      column_ = width_ - 1;
      waiting_ = true;
    }
  }

  void lineFeed() {
    if (++row_ == static_cast<int>(cells_.size())) {
      cells_.erase(cells_.begin());
      cells_.push_back(blankRow());
      --row_;
    }
  }

  void erase(int fromRow, int fromColumn, int toRow, int toColumn) {
    for (int r = fromRow; r <= toRow; ++r) {
      for (int c = r == fromRow ? fromColumn : 0; c < (r == toRow ? toColumn : width_); ++c) {
        cells_[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)].assign(1, ' ');
      }
    }
  }

  std::size_t escape(std::string_view bytes, std::size_t at) {
    const int last = static_cast<int>(cells_.size()) - 1;
    if (at + 1 < bytes.size() && bytes[at + 1] == 'M') {
      if (row_ > 0) {
        --row_;
      } else {
        cells_.pop_back();
        cells_.insert(cells_.begin(), blankRow());
      }
      return at + 2;
    }
    std::size_t end = at + 2;
    int count = 0;
    bool counted = false;
    while (end < bytes.size() && bytes[end] >= '0' && bytes[end] <= '9') {
      count = count * 10 + (bytes[end++] - '0');
      counted = true;
    }
    // Parameters after the first (a style's) change nothing drawn.
    while (end < bytes.size() && (bytes[end] == ';' || (bytes[end] >= '0' && bytes[end] <= '9'))) {
      ++end;
    }
    const int n = counted ? count : 1;
    if (end >= bytes.size()) {
      return bytes.size();
    }
    // A style keeps the wait to wrap, as xterm does; a move ends it.
    if (bytes[end] == 'm') {
      return end + 1;
    }
    waiting_ = false;
    switch (bytes[end]) {
      case 'A':
        row_ = std::max(row_ - n, 0);
        break;
      case 'B':
        row_ = std::min(row_ + n, last);
        break;
      case 'C':
        column_ = std::min(column_ + n, width_ - 1);
        break;
      case 'D':
        column_ = std::max(column_ - n, 0);
        break;
      case 'H':
        row_ = column_ = 0;
        break;
      case 'J':
        if (count == 0) {
          erase(row_, column_, last, width_);
        } else if (count == 1) {
          erase(0, 0, row_, column_ + 1);
        } else {
          erase(0, 0, last, width_);
        }
        break;
      case 'K':
        erase(row_, count == 2 ? 0 : column_, row_, width_);
        break;
      default:
        break;
    }
    return end + 1;
  }

  int width_;
  std::vector<std::vector<std::string>> cells_;
  int row_ = 0;
  int column_ = 0;
  bool waiting_ = false;
};
