// The steps the line editor can take back with Ctrl+_, newest last.
// Internal to the library.
//
// A step is one change to the line: bytes at a place replaced by others
// (either side may be empty). Characters typed one after the other, each
// where the one before ended, make one step of up to kMostTyped, as
// readline groups them; a paste is one step whatever its length; every
// other key that changes the line is a step of its own. A step keeps only
// the text it took out, so that recording it costs what the key touched.
#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>

namespace cmdcode::editing {

// Which steps a change may join: the one before, when it is of the same
// kind and ends where the change begins.
enum class UndoJoin { none, typing, paste };

class UndoList {
 public:
  // The characters typed that one step holds at most, as readline has it.
  static constexpr std::size_t kMostTyped = 20;
  // The steps kept; past this the oldest are forgotten, so that the list
  // holds at most this many lines' worth of text.
  static constexpr std::size_t kMostSteps = 1000;

  // Records that `removed`, at `at` in the line, gave way to `inserted`
  // bytes, with the cursor at `cursor` before.
  void record(std::size_t at, std::string_view removed, std::size_t inserted, std::size_t cursor,
              UndoJoin join);
  // The next change starts a step of its own.
  void seal();

  // Takes the newest step back in `line`, and puts `cursor` where it
  // stood before it, or after the text put back when the step only took
  // text out (as readline does); false when there is none.
  bool undo(std::string& line, std::size_t& cursor);

  void clear();
  // As clear(), overwriting the text the steps held first (a secret's).
  void wipe();
  bool empty() const { return steps_.empty(); }

 private:
  struct Step {
    std::size_t at;
    std::string removed;
    std::size_t inserted;
    std::size_t cursor;
    UndoJoin join;
    std::size_t keys;  // the changes joined in it
  };
  bool joins(const Step& last, std::size_t at, std::string_view removed, UndoJoin join) const;

  std::deque<Step> steps_;
  bool sealed_ = false;
};

}  // namespace cmdcode::editing
