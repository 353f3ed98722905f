// Finding the terminal's cursor position report (CSI row ; column R, the
// answer to DSR 6) among the bytes that arrive while it is awaited: keys
// typed meanwhile, the rest of a paste. Internal to the library.
#pragma once

#include <cstddef>
#include <string_view>

namespace cmdcode::platform::tty {

// Fed each byte once, in order, so that finding the report costs time in
// proportion to the bytes, however many come before it. A report whose
// numbers are out of a terminal's range (0, or more digits than a screen
// has cells) is no report, and its bytes stay input.
class CursorReportScanner {
 public:
  // The largest row or column taken: more than any screen has.
  static constexpr int kLargestPosition = 99999;

  // True when `byte`, at `offset` in the bytes fed, ends a report; its first
  // byte was at reportStart().
  bool feed(char byte, std::size_t offset);

  std::size_t reportStart() const { return start_; }
  // The cursor's row and column, from 1, of the report just found.
  int row() const { return row_; }
  int column() const { return column_; }

 private:
  enum class State { outside, escape, row, column };
  State state_ = State::outside;
  std::size_t start_ = 0;
  int row_ = 0;
  int column_ = 0;
  int digits_ = 0;
};

}  // namespace cmdcode::platform::tty
