/*
 * Keeps killed text newest first, joining consecutive kills into the front entry.
 */
#include "editing/kill_ring.hpp"

#include <algorithm>

namespace cmdcode::editing {

void KillRing::kill(std::string_view text, KillDirection direction, bool join) {
  // Reset even for empty text, so the next yank starts from the newest.
  yank_ = 0;
  if (text.empty()) {
    return;
  }
  if (!join || entries_.empty()) {
    entries_.emplace_front();
    if (entries_.size() > kMostEntries) {
      entries_.pop_back();
    }
  }
  std::deque<char>& newest = entries_.front();
  if (direction == KillDirection::forward) {
    newest.insert(newest.end(), text.begin(), text.end());
  } else {
    newest.insert(newest.begin(), text.begin(), text.end());
  }
}

std::string KillRing::yanked() const {
  const std::deque<char>& entry = entries_[yank_];
  return {entry.begin(), entry.end()};
}

std::string KillRing::rotate() {
  // With three entries, yank_ goes 0, 1, 2, then 0 again.
  yank_ = (yank_ + 1) % entries_.size();
  return yanked();
}

void KillRing::wipe() {
  // Zeroed first: clearing alone may leave the bytes in freed memory.
  for (std::deque<char>& entry : entries_) {
    std::fill(entry.begin(), entry.end(), '\0');
  }
  entries_.clear();
  yank_ = 0;
}

}  // namespace cmdcode::editing
