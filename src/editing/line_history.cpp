/*
 * Keeps the recalled lines in a deque, oldest first, with a count of how many of the newest are
 * not yet saved. Each change that can grow the deque ends in trim(), which drops entries from the
 * front past the bound.
 */
#include "editing/line_history.hpp"

#include <algorithm>
#include <utility>

namespace cmdcode::editing {

void LineHistory::add(std::string_view line) {
  if (line.empty() || (!entries_.empty() && entries_.back() == line)) {
    return;
  }
  entries_.emplace_back(line);
  ++unsaved_;
  trim();
}

void LineHistory::setBound(std::size_t bound) {
  bound_ = bound;
  trim();
}

void LineHistory::clear() {
  entries_.clear();
  unsaved_ = 0;
}

void LineHistory::replaceSaved(std::deque<std::string> loaded) {
  // An unsaved entry equal to the newest loaded one is that one already.
  std::size_t appended = 0;
  // Walks only the unsaved tail: with 5 entries and 2 unsaved, i runs over 3 and 4.
  for (std::size_t i = entries_.size() - unsaved_; i < entries_.size(); ++i) {
    if (loaded.empty() || loaded.back() != entries_[i]) {
      loaded.push_back(std::move(entries_[i]));
      ++appended;
    }
  }
  entries_ = std::move(loaded);
  unsaved_ = appended;
  trim();
}

void LineHistory::trim() {
  while (entries_.size() > bound_) {
    entries_.pop_front();
  }
  // Trimming may drop unsaved entries too, so the count is capped: a bound of 0 leaves 0 unsaved.
  unsaved_ = std::min(unsaved_, entries_.size());
}

}  // namespace cmdcode::editing
