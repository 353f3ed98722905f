// The text the line editor's kill keys take out of the line, for the yank
// keys to put back: Ctrl+Y the newest, Alt+Y the ones before it in turn.
// Internal to the library.
//
// Kills that come one right after the other make one entry, in the order
// the text stood in the line: a forward kill (Ctrl+K, Alt+D) adds after
// what the entry holds, a backward one (Ctrl+U, Ctrl+W, Alt+Backspace)
// before it. Joining costs the text added, never the entry's length, so
// that killing a long line a word at a time stays in proportion to it.
#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>

namespace cmdcode::editing {

enum class KillDirection { forward, backward };

class KillRing {
 public:
  // The entries kept: as many as readline keeps. The oldest goes first. An
  // entry holds no more than the line it came from, so the ring holds at
  // most this many lines.
  static constexpr std::size_t kMostEntries = 10;

  // Keeps `text` as the newest entry or, when `join`, joins it to the
  // newest one on the side `direction` says. Empty text adds no entry.
  // Yanks start again from the newest.
  void kill(std::string_view text, KillDirection direction, bool join);

  bool empty() const { return entries_.empty(); }
  std::size_t size() const { return entries_.size(); }

  // The text Ctrl+Y puts in: the newest entry, or the one Alt+Y went to
  // last, as readline does. The ring must not be empty.
  std::string yanked() const;
  // Goes to the entry before the one yanked (from the oldest back to the
  // newest) and gives it. The ring must not be empty.
  std::string rotate();

  // Forgets every entry, overwriting what it held first (a secret's).
  void wipe();

 private:
  // Newest first; a deque of bytes takes text at its front in proportion
  // to the text.
  std::deque<std::deque<char>> entries_;
  std::size_t yank_ = 0;  // the entry yanked, counted from the newest
};

}  // namespace cmdcode::editing
