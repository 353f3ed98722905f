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
#include <vector>

#include "editing/char_boundaries.hpp"
#include "editing/key_decoder.hpp"
#include "editing/kill_ring.hpp"
#include "editing/line_assists.hpp"
#include "editing/line_history.hpp"
#include "editing/undo_list.hpp"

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
  // A second Tab: completions() to be listed below the line, then the
  // prompt and the line again (none listed: the listing was declined).
  listCompletions,
  // A second Tab with too many to list at once: the question below the
  // line; the next key answers it.
  askToList,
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

  // Kills and yanks use `ring` from now on, which must outlive the editor,
  // instead of one of the editor's own: the session's ring lets a yank
  // bring back what an earlier read killed, as readline does.
  void useKillRing(KillRing& ring) { ring_ = &ring; }

  // Completion and words for Tab, the hint and the looks; none until given.
  // Without them Tab types a tab.
  void assist(const LineAssists& assists) { assists_ = assists; }
  const LineAssists& assists() const { return assists_; }
  // What the hint adds after the line: the rest of the one word that the
  // line, a first word alone with the cursor at its end, begins.
  std::string_view hint() const;
  // The candidates of the last Tab, for listing.
  const std::vector<std::string>& completions() const { return completions_; }

 private:
  Outcome editingKey(const keys::Key& key);
  Outcome byteKey(int byte, bool alt);
  Outcome extendedKey(const keys::Key& key);
  Outcome pastedKey(const keys::Key& key);
  Outcome searchKey(const keys::Key& key);

  Outcome complete(bool again);
  std::vector<std::string> candidates(std::size_t wordStart) const;
  Outcome answerListing(const keys::Key& key);
  // Right or End at the line's end take the hint into the line.
  bool takeHint();

  Outcome insert(std::string_view text, UndoJoin join = UndoJoin::typing);
  void erase(std::size_t from, std::size_t to);
  // Every change to the line goes through here: the `length` bytes at `at`
  // give way to `text`, as one step to undo, and the cursor goes after it.
  // Refused when the line would not fit its capacity.
  Outcome replace(std::size_t at, std::size_t length, std::string_view text,
                  UndoJoin join = UndoJoin::none);

  // The editing keys readline users reach for.
  void kill(std::size_t from, std::size_t to, KillDirection direction);
  Outcome yank();
  Outcome yankPop();
  Outcome undo();
  Outcome transpose();
  enum class WordCase { upper, lower, capital };
  void changeCase(WordCase wordCase);
  Outcome literalKey(const keys::Key& key);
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

  // What the key before did, for the keys that go on from it: kills join,
  // Alt+Y replaces what the yank put in.
  enum class LastKey { other, kill, yank };
  LastKey previousKey_ = LastKey::other;
  LastKey lastKey_ = LastKey::other;
  KillRing ownRing_;
  KillRing* ring_ = &ownRing_;
  std::size_t yankAt_ = 0;
  std::size_t yankLength_ = 0;
  // The changes to the line shown since it was shown: recalling another
  // entry, or taking a search's match, starts the list again, so that undo
  // goes back as far as the line as it was recalled (or empty), and no
  // further.
  UndoList undo_;
  // Ctrl+V came: the next key is text, whatever it is.
  bool quoting_ = false;
  bool secret_ = false;
  char mask_ = 0;

  bool searching_ = false;
  std::string query_;
  bool matched_ = false;
  std::size_t matchIndex_ = 0;
  std::string savedLine_;
  std::size_t savedCursor_ = 0;

  LineAssists assists_;
  std::vector<std::string> completions_;
  bool tabbedLast_ = false;
  bool secondTab_ = false;
  bool askingToList_ = false;
};

}  // namespace cmdcode::editing
