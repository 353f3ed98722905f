// The line editor's logic: the line, its cursor, the history and what each
// key does to them, apart from any terminal so that tests and the fuzz target
// can drive it. Internal to the library.
//
// A character, for moving and deleting, is a UTF-8 character with the
// zero-width marks that follow it (a byte that starts no character is one on
// its own). The line never holds more bytes than its capacity: a key that
// would take it past is refused.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>

#include "editing/char_boundaries.hpp"
#include "editing/key_decoder.hpp"
#include "editing/line_history.hpp"

namespace cmdcode::editing {

enum class Outcome {
  editing,      // the line, the cursor or the search may have changed
  refused,      // nothing changed, and the user should hear it (the bell)
  accepted,     // Enter: line() is the line read, now in the history
  endOfInput,   // Ctrl+D on an empty line
  interrupt,    // Ctrl+C
  quit,         // Ctrl+Backslash
  suspend,      // Ctrl+Z
  clearScreen,  // Ctrl+L
};

class LineEditor {
 public:
  LineEditor(LineHistory& history, std::size_t capacity);
  ~LineEditor();
  LineEditor(const LineEditor&) = delete;
  LineEditor& operator=(const LineEditor&) = delete;

  Outcome apply(const keys::Key& key);

  // What is shown: the line, or while searching the entry found.
  const std::string& line() const { return line_; }
  // Bytes of line() before the cursor.
  std::size_t cursor() const { return cursor_; }
  // Shown before the line while Ctrl+R searches; empty otherwise.
  std::string label() const;
  bool overwriting() const { return overwrite_; }
  std::size_t capacity() const { return capacity_; }

  // Makes this read a secret one: the history is neither shown (Up, Down,
  // Ctrl+P, Ctrl+N, Ctrl+R and F8 are refused) nor added to, and what held
  // the line is wiped when the editor goes. The line shows as `mask`
  // (hidden_line.hpp). Called before the first key.
  void keepSecret(char mask);
  bool secret() const { return secret_; }
  char mask() const { return mask_; }

  // Forgets the line typed so far, as a terminal does on Ctrl+C, and the
  // edit of the entry shown; other entries keep theirs until Enter.
  void clearLine();

 private:
  Outcome editingKey(const keys::Key& key);
  Outcome byteKey(int byte, bool alt);
  Outcome extendedKey(const keys::Key& key);
  Outcome pastedKey(const keys::Key& key);
  Outcome searchKey(const keys::Key& key);

  Outcome insert(std::string_view text);
  void erase(std::size_t from, std::size_t to);
  Outcome accept();

  // What entry `index` shows in this read (history_.size(): the line being
  // typed): the edit made to it, else the entry itself.
  std::string_view entryText(std::size_t index) const;
  // The line shown, kept as entry `index`'s edit until the line is accepted.
  void keepEdit(std::size_t index);
  Outcome recall(std::size_t index);
  Outcome older();
  Outcome newer();
  Outcome prefixSearch();

  void startSearch();
  // The newest entry at or before `from` (an index, or size() for the
  // newest) that holds `query`; false when none does.
  bool findEntry(std::string_view query, std::size_t from, std::size_t& found) const;
  void showMatch(std::size_t index);
  void leaveSearch();

  LineHistory& history_;
  std::size_t capacity_;
  std::string line_;
  std::size_t cursor_ = 0;
  bool overwrite_ = false;
  // The entry shown, or history_.size() for the line being typed.
  std::size_t historyIndex_;
  // What the user made of the entries shown in this read, and the line being
  // typed while an entry is shown, by index: as readline does, an edit
  // stays when the user moves to another entry and back, and the entries
  // themselves change only by the line accepted.
  std::map<std::size_t, std::string> edits_;
  bool pasting_ = false;
  bool pasteRefused_ = false;

  bool secret_ = false;
  char mask_ = 0;

  bool searching_ = false;
  std::string query_;
  bool matched_ = false;
  std::size_t matchIndex_ = 0;
  std::string savedLine_;
  std::size_t savedCursor_ = 0;
};

}  // namespace cmdcode::editing
