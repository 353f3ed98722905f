/*
 * Bytes are read in blocks into held_ and given out from at_; the buffer is cleared only when
 * next() finds it fully given out. cursorColumn appends to the same buffer and erases only the
 * report, so keys typed meanwhile stay queued. takeUnread first drains what is readable without
 * waiting, then empties the buffer.
 */
#include "platform/posix/terminal/terminal_input.hpp"

#include <poll.h>

#include <algorithm>
#include <array>
#include <chrono>

#include "platform/posix/descriptor.hpp"
#include "platform/posix/system_calls.hpp"
#include "platform/posix/terminal/cursor_report.hpp"

namespace cmdcode::platform::tty {
namespace {

// As much as a terminal's input queue holds, and then some.
constexpr std::size_t kBlock = std::size_t{64} * 1024;

bool inputWithin(int fd, int timeoutMs) {
  pollfd ready{fd, POLLIN, 0};
  return retryOnInterrupt([&] { return ::poll(&ready, 1, timeoutMs); }) > 0;
}

int millisecondsUntil(Clock::time_point deadline) {
  // Rounded up, so 0.2 ms left becomes 1 ms rather than 0, which cursorColumn takes as time up; a
  // passed deadline gives 0.
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
  return static_cast<int>(std::max<long long>(left.count(), 0));
}

}  // namespace

int TerminalInput::next(int timeoutMs) {
  if (at_ == held_.size()) {
    held_.clear();
    at_ = 0;
    if (!readMore(timeoutMs)) {
      return keys::kNoKey;
    }
  }
  return static_cast<unsigned char>(held_[at_++]);
}

bool TerminalInput::ready() const { return holding() || inputWithin(fd_, 0); }

bool TerminalInput::readMore(int timeoutMs) {
  if (timeoutMs >= 0 && !inputWithin(fd_, timeoutMs)) {
    return false;
  }
  std::array<char, kBlock> block;
  const ssize_t got = readRetrying(fd_, block.data(), block.size());
  if (got <= 0) {
    return false;
  }
  held_.append(block.data(), static_cast<std::size_t>(got));
  return true;
}

int TerminalInput::cursorColumn(int output, int waitMs) {
  if (!writeFully(output, "\x1b[6n", 4)) {
    return -1;
  }
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(waitMs);
  // Bytes that were here before the question cannot hold its answer.
  const std::size_t asked = held_.size();
  // scanned persists across reads, so the scanner sees each new byte once, in order, and a report
  // split between two reads is still found.
  std::size_t scanned = asked;
  CursorReportScanner scanner;
  for (;;) {
    for (; scanned < held_.size(); ++scanned) {
      if (scanner.feed(held_[scanned], scanned)) {
        const std::size_t start = scanner.reportStart();
        held_.erase(start, scanned + 1 - start);
        return scanner.column() - 1;
      }
    }
    const int left = millisecondsUntil(deadline);
    if (held_.size() - asked >= kReportSearchLimit || left == 0 || !readMore(left)) {
      return -1;
    }
  }
}

std::string TerminalInput::takeUnread(std::string_view untilMarker, int gapMs) {
  while (readMore(0)) {
  }
  if (!untilMarker.empty()) {
    std::size_t searched = at_;
    while (held_.find(untilMarker, searched) == std::string::npos &&
           held_.size() - at_ < kKeptLimit) {
      // The next search starts untilMarker.size() - 1 bytes before the end, never before at_, so a
      // marker split across reads is found: with 100 bytes held and a 6-byte marker, from 95.
      searched = std::max(at_, held_.size() - std::min(held_.size(), untilMarker.size() - 1));
      if (!readMore(gapMs)) {
        break;
      }
    }
  }
  std::string unread = held_.substr(at_);
  held_.clear();
  at_ = 0;
  return unread;
}

}  // namespace cmdcode::platform::tty
