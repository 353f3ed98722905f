/*
 * record either grows the newest step, when joins allows it, or starts a new one, dropping the
 * oldest past kMostSteps. undo puts a step's removed text back over its inserted bytes, and both
 * seal and undo keep the next record from joining.
 */
#include "editing/undo_list.hpp"

#include "editing/hidden_line.hpp"

namespace cmdcode::editing {

bool UndoList::joins(const Step& last, std::size_t at, std::string_view removed,
                     UndoJoin join) const {
  // Only insertions join, each starting where the last one ended: typing 'a' and then 'b' at byte
  // 5 makes one step at 5 with 2 bytes inserted.
  if (sealed_ || join == UndoJoin::none || last.join != join || !removed.empty() ||
      !last.removed.empty() || last.at + last.inserted != at) {
    return false;
  }
  return join == UndoJoin::paste || last.keys < kMostTyped;
}

void UndoList::record(std::size_t at, std::string_view removed, std::size_t inserted,
                      std::size_t cursor, UndoJoin join) {
  if (!steps_.empty() && joins(steps_.back(), at, removed, join)) {
    steps_.back().inserted += inserted;
    ++steps_.back().keys;
    return;
  }
  // A new step may be joined by the next change, whatever came before.
  sealed_ = false;
  steps_.push_back({at, std::string(removed), inserted, cursor, join, 1});
  if (steps_.size() > kMostSteps) {
    steps_.pop_front();
  }
}

void UndoList::seal() { sealed_ = true; }

bool UndoList::undo(std::string& line, std::size_t& cursor) {
  if (steps_.empty()) {
    return false;
  }
  const Step& step = steps_.back();
  line.replace(step.at, step.inserted, step.removed);
  // The cursor kept is the one from before the step's first change, since joining never replaces
  // it.
  cursor = step.inserted == 0 ? step.at + step.removed.size() : step.cursor;
  steps_.pop_back();
  // What is typed next is a change of its own, not the end of the step
  // now newest.
  sealed_ = true;
  return true;
}

void UndoList::clear() {
  steps_.clear();
  sealed_ = false;
}

void UndoList::wipe() {
  for (Step& step : steps_) {
    editing::wipe(step.removed);
  }
  clear();
}

}  // namespace cmdcode::editing
