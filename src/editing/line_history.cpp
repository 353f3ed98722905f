#include "editing/line_history.hpp"

namespace cmdcode::editing {

void LineHistory::add(const std::string& line) {
  if (line.empty() || (!entries_.empty() && entries_.back() == line)) {
    return;
  }
  entries_.push_back(line);
  trim();
}

void LineHistory::setBound(std::size_t bound) {
  bound_ = bound;
  trim();
}

void LineHistory::trim() {
  while (entries_.size() > bound_) {
    entries_.pop_front();
  }
}

}  // namespace cmdcode::editing
