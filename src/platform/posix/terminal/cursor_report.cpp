/*
 * Scans bytes one at a time for a cursor position report, ESC [ row ; column R, keeping its state
 * between calls so the bytes are scanned once. An escape byte always starts a new candidate at its
 * offset. Any byte that breaks the pattern drops back to outside until the next escape.
 */
#include "platform/posix/terminal/cursor_report.hpp"

namespace cmdcode::platform::tty {
namespace {

// Five digits reach kLargestPosition; a sixth digit ends the candidate, so row and column never
// overflow int.
constexpr int kMostDigits = 5;  // of kLargestPosition

}  // namespace

bool CursorReportScanner::feed(char byte, std::size_t offset) {
  if (byte == '\x1b') {
    state_ = State::escape;
    start_ = offset;
    return false;
  }
  const bool digit = byte >= '0' && byte <= '9';
  switch (state_) {
    case State::outside:
      return false;
    case State::escape:
      state_ = byte == '[' ? State::row : State::outside;
      row_ = 0;
      column_ = 0;
      digits_ = 0;
      return false;
    case State::row:
      if (digit && digits_ < kMostDigits) {
        row_ = row_ * 10 + (byte - '0');
        ++digits_;
      } else if (byte == ';' && row_ > 0) {
        state_ = State::column;
        digits_ = 0;
      } else {
        state_ = State::outside;
      }
      return false;
    case State::column:
      if (digit && digits_ < kMostDigits) {
        column_ = column_ * 10 + (byte - '0');
        ++digits_;
        return false;
      }
      state_ = State::outside;
      // For example, ESC [ 1 2 ; 4 0 R ends here with row 12 and column 40.
      return byte == 'R' && column_ > 0;
  }
  return false;
}

}  // namespace cmdcode::platform::tty
