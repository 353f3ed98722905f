// The lines read in this process, for the line editor to recall. Internal to
// the library.
#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>

namespace cmdcode::editing {

class LineHistory {
 public:
  // As many entries as a console keeps by default.
  static constexpr std::size_t kDefaultBound = 50;
  // The longest entry a history file holds, in bytes: as much as the
  // longest line read holds, so that a recalled entry is never cut.
  static constexpr std::size_t kEntryLimit = 16382;

  // Keeps `line` as the newest entry; an empty line, and one equal to the
  // newest entry, are not kept again. The oldest goes when the bound is met.
  void add(std::string_view line);

  // At most `bound` entries from now on (0: none); the oldest go first.
  void setBound(std::size_t bound);
  std::size_t bound() const { return bound_; }

  // Forgets every entry, the unsaved ones too.
  void clear();

  std::size_t size() const { return entries_.size(); }
  // Entry 0 is the oldest.
  const std::string& at(std::size_t index) const { return entries_[index]; }

  // How many of the newest entries were added since the history was last
  // loaded or saved: what a save appends to its file.
  std::size_t unsaved() const { return unsaved_; }
  void markSaved() { unsaved_ = 0; }
  // The entries become `loaded` (oldest first), followed by the unsaved
  // ones, which stay unsaved; the bound applies.
  void replaceSaved(std::deque<std::string> loaded);

 private:
  void trim();

  std::deque<std::string> entries_;
  std::size_t bound_ = kDefaultBound;
  std::size_t unsaved_ = 0;
};

}  // namespace cmdcode::editing
