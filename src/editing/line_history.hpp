// The lines read in this process, for the line editor to recall. Internal to
// the library.
#pragma once

#include <cstddef>
#include <deque>
#include <string>

namespace cmdcode::editing {

class LineHistory {
 public:
  // As many entries as a console keeps by default.
  static constexpr std::size_t kDefaultBound = 50;

  // Keeps `line` as the newest entry; an empty line, and one equal to the
  // newest entry, are not kept again. The oldest goes when the bound is met.
  void add(const std::string& line);

  // At most `bound` entries from now on (0: none); the oldest go first.
  void setBound(std::size_t bound);

  std::size_t size() const { return entries_.size(); }
  // Entry 0 is the oldest.
  const std::string& at(std::size_t index) const { return entries_[index]; }

 private:
  void trim();

  std::deque<std::string> entries_;
  std::size_t bound_ = kDefaultBound;
};

}  // namespace cmdcode::editing
