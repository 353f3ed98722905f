#include "editing/line_editor.hpp"

#include <utility>

#include "editing/completion.hpp"
#include "editing/hidden_line.hpp"

namespace cmdcode::editing {
namespace {

using keys::Key;
using keys::KeyKind;

constexpr int kControlA = 0x01, kControlB = 0x02, kControlC = 0x03, kControlD = 0x04,
              kControlE = 0x05, kControlF = 0x06, kControlG = 0x07, kBackspace = 0x08, kTab = 0x09,
              kLineFeed = 0x0A, kControlK = 0x0B, kControlL = 0x0C, kReturn = 0x0D,
              kControlN = 0x0E, kControlP = 0x10, kControlR = 0x12, kControlT = 0x14,
              kControlU = 0x15, kControlV = 0x16, kControlW = 0x17, kControlY = 0x19,
              kControlZ = 0x1A, kEscape = 0x1B, kControlBackslash = 0x1C, kControlUnderscore = 0x1F,
              kDelete = 0x7F;

// Letters, digits and every character beyond ASCII make words.
bool wordByte(char byte) {
  const auto b = static_cast<unsigned char>(byte);
  return b >= 0x80 || (b >= '0' && b <= '9') || (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z');
}

bool blank(char byte) { return byte == ' ' || byte == '\t'; }

using ByteTest = bool (*)(char);

// Back from `at` over the characters whose first byte gives `expected`.
std::size_t backWhile(std::string_view line, std::size_t at, ByteTest test, bool expected) {
  while (at > 0) {
    const std::size_t before = previousBoundary(line, at);
    if (test(line[before]) != expected) {
      break;
    }
    at = before;
  }
  return at;
}

// On from `at` over the characters whose first byte gives `expected`.
std::size_t forwardWhile(std::string_view line, std::size_t at, ByteTest test, bool expected) {
  while (at < line.size() && test(line[at]) == expected) {
    at = nextBoundary(line, at);
  }
  return at;
}

// Where the word before `at` begins, past the gap before it (Alt+B).
std::size_t wordStartBefore(std::string_view line, std::size_t at) {
  return backWhile(line, backWhile(line, at, wordByte, false), wordByte, true);
}

// Where the word after `at` ends, past the gap before it (Alt+F).
std::size_t wordEndAfter(std::string_view line, std::size_t at) {
  return forwardWhile(line, forwardWhile(line, at, wordByte, false), wordByte, true);
}

// Where the blank-delimited word before `at` begins (Ctrl+W).
std::size_t blankDelimitedStartBefore(std::string_view line, std::size_t at) {
  return backWhile(line, backWhile(line, at, blank, true), blank, false);
}

// The keys that show the lines read before.
bool recallsHistory(const Key& key) {
  if (key.kind == KeyKind::byte) {
    return !key.alt && (key.byte == kControlP || key.byte == kControlN || key.byte == kControlR);
  }
  if (key.kind != KeyKind::extended) {
    return false;
  }
  if (key.extended.lead == 0x00) {
    return key.extended.code == keys::scan::kF8;
  }
  return key.extended.code == keys::scan::kUp || key.extended.code == keys::scan::kDown;
}

std::string_view keyText(const Key& key, char& byte) {
  if (key.kind == KeyKind::character) {
    return {reinterpret_cast<const char*>(key.text), static_cast<std::size_t>(key.length)};
  }
  byte = static_cast<char>(key.byte);
  return {&byte, 1};
}

// Case changes touch ASCII letters only: other letters' cases depend on
// the language and may change a character's length.
char asciiUpper(char byte) {
  return byte >= 'a' && byte <= 'z' ? static_cast<char>(byte - 32) : byte;
}
char asciiLower(char byte) {
  return byte >= 'A' && byte <= 'Z' ? static_cast<char>(byte + 32) : byte;
}

}  // namespace

LineEditor::LineEditor(LineHistory& history, std::size_t capacity)
    : history_(history), capacity_(capacity), historyIndex_(history.size()) {}

LineEditor::~LineEditor() {
  if (secret_) {
    wipe(line_);
    wipe(savedLine_);
    for (auto& [index, edit] : edits_) {
      wipe(edit);
    }
    undo_.wipe();
    ownRing_.wipe();
  }
}

void LineEditor::keepSecret(char mask) {
  secret_ = true;
  mask_ = mask;
  // Room for the longest line now: a string that grows leaves copies of
  // what it held in the memory it lets go of.
  line_.reserve(capacity_);
}

std::string LineEditor::label() const {
  return searching_ ? "(search '" + query_ + "') " : std::string();
}

void LineEditor::clearLine() {
  searching_ = false;
  pasting_ = false;
  quoting_ = false;
  undo_.clear();
  edits_.erase(historyIndex_);
  edits_.erase(history_.size());
  line_.clear();
  cursor_ = 0;
  historyIndex_ = history_.size();
}

Outcome LineEditor::apply(const Key& key) {
  if (askingToList_) {
    return answerListing(key);
  }
  // A terminal's reply that came between two keys is not one of them.
  if (key.kind != KeyKind::dropped) {
    previousKey_ = lastKey_;
    lastKey_ = LastKey::other;
  }
  // Tab lists the candidates when the key before it was a Tab too.
  secondTab_ = std::exchange(tabbedLast_, false);
  if (key.kind == KeyKind::pasteStart || key.kind == KeyKind::pasteEnd) {
    if (searching_) {
      leaveSearch();
    }
    pasting_ = key.kind == KeyKind::pasteStart;
    quoting_ = false;
    undo_.seal();
    pasteRefused_ = false;
    return Outcome::editing;
  }
  if (pasting_) {
    return pastedKey(key);
  }
  if (secret_ && recallsHistory(key)) {
    return Outcome::refused;
  }
  if (searching_) {
    return searchKey(key);
  }
  return editingKey(key);
}

// Pasted text is text: no key in it edits, and a line end ends the line.
// Only the first byte that does not fit rings.
Outcome LineEditor::pastedKey(const Key& key) {
  if (key.kind == KeyKind::byte && (key.byte == kReturn || key.byte == kLineFeed)) {
    pasting_ = false;
    return accept();
  }
  const bool text =
      key.kind == KeyKind::character ||
      (key.kind == KeyKind::byte && (key.byte >= 0x20 || key.byte == kTab) && key.byte != kDelete);
  if (!text) {
    return Outcome::editing;
  }
  char byte;
  if (insert(keyText(key, byte), UndoJoin::paste) == Outcome::editing) {
    return Outcome::editing;
  }
  if (pasteRefused_) {
    return Outcome::editing;
  }
  pasteRefused_ = true;
  return Outcome::refused;
}

Outcome LineEditor::editingKey(const Key& key) {
  if (quoting_ && key.kind != KeyKind::dropped) {
    quoting_ = false;
    return literalKey(key);
  }
  switch (key.kind) {
    case KeyKind::byte:
      return byteKey(key.byte, key.alt);
    case KeyKind::character: {
      if (key.alt) {
        return Outcome::refused;
      }
      char byte;
      return insert(keyText(key, byte));
    }
    case KeyKind::extended:
      return extendedKey(key);
    default:
      return Outcome::editing;
  }
}

Outcome LineEditor::byteKey(int byte, bool alt) {
  if (alt) {
    switch (byte) {
      case 'b':
      case 'B':
        cursor_ = wordStartBefore(line_, cursor_);
        return Outcome::editing;
      case 'f':
      case 'F':
        cursor_ = wordEndAfter(line_, cursor_);
        return Outcome::editing;
      case 'd':
      case 'D':
        kill(cursor_, wordEndAfter(line_, cursor_), KillDirection::forward);
        return Outcome::editing;
      case kDelete:
      case kBackspace:
        kill(wordStartBefore(line_, cursor_), cursor_, KillDirection::backward);
        return Outcome::editing;
      case 'y':
      case 'Y':
        return yankPop();
      case 'u':
      case 'U':
        changeCase(WordCase::upper);
        return Outcome::editing;
      case 'l':
      case 'L':
        changeCase(WordCase::lower);
        return Outcome::editing;
      case 'c':
      case 'C':
        changeCase(WordCase::capital);
        return Outcome::editing;
      default:
        return Outcome::refused;
    }
  }
  switch (byte) {
    case kControlA:
      cursor_ = 0;
      return Outcome::editing;
    case kControlE:
      takeHint();
      cursor_ = line_.size();
      return Outcome::editing;
    case kControlB:
      cursor_ = previousBoundary(line_, cursor_);
      return Outcome::editing;
    case kControlF:
      if (!takeHint()) {
        cursor_ = nextBoundary(line_, cursor_);
      }
      return Outcome::editing;
    case kBackspace:
    case kDelete:
      erase(previousBoundary(line_, cursor_), cursor_);
      return Outcome::editing;
    case kControlD:
      if (line_.empty()) {
        return Outcome::endOfInput;
      }
      erase(cursor_, nextBoundary(line_, cursor_));
      return Outcome::editing;
    case kControlK:
      kill(cursor_, line_.size(), KillDirection::forward);
      return Outcome::editing;
    case kControlU:
      kill(0, cursor_, KillDirection::backward);
      return Outcome::editing;
    case kControlW:
      kill(blankDelimitedStartBefore(line_, cursor_), cursor_, KillDirection::backward);
      return Outcome::editing;
    case kControlY:
      return yank();
    case kControlUnderscore:
      return undo();
    case kControlT:
      return transpose();
    case kControlV:
      quoting_ = true;
      return Outcome::editing;
    case kEscape:
      erase(0, line_.size());
      return Outcome::editing;
    case kReturn:
    case kLineFeed:
      return accept();
    case kControlP:
      return older();
    case kControlN:
      return newer();
    case kControlR:
      startSearch();
      return Outcome::editing;
    case kControlC:
      return Outcome::interrupt;
    case kControlBackslash:
      return Outcome::quit;
    case kControlZ:
      return Outcome::suspend;
    case kControlL:
      return Outcome::clearScreen;
    case kTab:
      return complete(secondTab_);
    default:
      break;
  }
  if (byte < 0x20) {
    return Outcome::refused;
  }
  const char character = static_cast<char>(byte);
  return insert({&character, 1});
}

Outcome LineEditor::extendedKey(const Key& key) {
  if (key.extended.lead == 0x00) {
    return key.extended.code == keys::scan::kF8 ? prefixSearch() : Outcome::refused;
  }
  const bool byWord = (key.modifiers & (keys::modifier::kControl | keys::modifier::kAlt)) != 0;
  switch (key.extended.code) {
    case keys::scan::kLeft:
      cursor_ = byWord ? wordStartBefore(line_, cursor_) : previousBoundary(line_, cursor_);
      return Outcome::editing;
    case keys::scan::kRight:
      if (!takeHint()) {
        cursor_ = byWord ? wordEndAfter(line_, cursor_) : nextBoundary(line_, cursor_);
      }
      return Outcome::editing;
    case keys::scan::kHome:
      cursor_ = 0;
      return Outcome::editing;
    case keys::scan::kEnd:
      takeHint();
      cursor_ = line_.size();
      return Outcome::editing;
    case keys::scan::kDelete:
      erase(cursor_, byWord ? wordEndAfter(line_, cursor_) : nextBoundary(line_, cursor_));
      return Outcome::editing;
    case keys::scan::kInsert:
      overwrite_ = !overwrite_;
      return Outcome::editing;
    case keys::scan::kUp:
      return older();
    case keys::scan::kDown:
      return newer();
    default:
      return Outcome::refused;
  }
}

Outcome LineEditor::insert(std::string_view text, UndoJoin join) {
  std::size_t replaced = 0;
  if (overwrite_ && cursor_ < line_.size()) {
    replaced = nextBoundary(line_, cursor_) - cursor_;
    join = UndoJoin::none;
  }
  return replace(cursor_, replaced, text, join);
}

void LineEditor::erase(std::size_t from, std::size_t to) {
  if (to > from) {
    replace(from, to - from, {});
  }
}

Outcome LineEditor::replace(std::size_t at, std::size_t length, std::string_view text,
                            UndoJoin join) {
  if (line_.size() - length + text.size() > capacity_) {
    return Outcome::refused;
  }
  const std::string_view removed = std::string_view(line_).substr(at, length);
  if (removed != text) {
    undo_.record(at, removed, text.size(), cursor_, join);
    line_.replace(at, length, text);
  }
  // Zero-width marks after the cursor now belong to what came in.
  cursor_ = alignedBoundary(line_, at + text.size());
  return Outcome::editing;
}

// Consecutive kills join into one entry of the ring. A kill of nothing is
// none, and ends the run, as in bash.
void LineEditor::kill(std::size_t from, std::size_t to, KillDirection direction) {
  if (to <= from) {
    return;
  }
  ring_->kill(std::string_view(line_).substr(from, to - from), direction,
              previousKey_ == LastKey::kill);
  lastKey_ = LastKey::kill;
  erase(from, to);
}

// A yank inserts, in overwrite mode too, as readline's does.
Outcome LineEditor::yank() {
  if (ring_->empty()) {
    return Outcome::refused;
  }
  const std::string text = ring_->yanked();
  const std::size_t at = cursor_;
  if (replace(at, 0, text) == Outcome::refused) {
    return Outcome::refused;
  }
  lastKey_ = LastKey::yank;
  yankAt_ = at;
  yankLength_ = text.size();
  return Outcome::editing;
}

// Right after a yank, the text it put in gives way to the entry before it
// in the ring, as one step to undo. An entry that does not fit rings, and
// the next Alt+Y goes on past it.
Outcome LineEditor::yankPop() {
  if (previousKey_ != LastKey::yank || ring_->empty()) {
    return Outcome::refused;
  }
  lastKey_ = LastKey::yank;
  ring_->rotate();
  const std::string text = ring_->yanked();
  if (replace(yankAt_, yankLength_, text) == Outcome::refused) {
    return Outcome::refused;
  }
  yankLength_ = text.size();
  return Outcome::editing;
}

Outcome LineEditor::undo() {
  return undo_.undo(line_, cursor_) ? Outcome::editing : Outcome::refused;
}

// The character before the cursor and the one at it change places, and the
// cursor goes past both; at the end of the line, the last two. Characters
// move whole, with their marks.
Outcome LineEditor::transpose() {
  const std::size_t at = cursor_ < line_.size() ? cursor_ : previousBoundary(line_, cursor_);
  if (at == 0) {
    return Outcome::refused;
  }
  const std::size_t from = previousBoundary(line_, at);
  const std::size_t to = nextBoundary(line_, at);
  const std::string_view line = line_;
  const std::string swapped =
      std::string(line.substr(at, to - at)).append(line.substr(from, at - from));
  return replace(from, to - from, swapped);
}

// From the cursor to the end of the word (the next one, from a gap), and
// the cursor goes past it. Capital: the word's first character upper, the
// rest lower; from inside a word, the character at the cursor counts as
// its first, as readline has it.
void LineEditor::changeCase(WordCase wordCase) {
  const std::size_t start = forwardWhile(line_, cursor_, wordByte, false);
  const std::size_t end = forwardWhile(line_, start, wordByte, true);
  std::string text = line_.substr(start, end - start);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool upper = wordCase == WordCase::upper || (wordCase == WordCase::capital && i == 0);
    text[i] = upper ? asciiUpper(text[i]) : asciiLower(text[i]);
  }
  replace(start, end - start, text);
}

// The key after Ctrl+V, as text: a control as its byte, a key typed with
// Alt as ESC and the key, as a terminal sends it. A key without a
// character (an arrow, F1) has no text that both a terminal and a Windows
// console would give, and is refused; so is NUL (Ctrl+Space), which would
// end the line early for a program that reads it into a C string.
Outcome LineEditor::literalKey(const Key& key) {
  if ((key.kind != KeyKind::byte && key.kind != KeyKind::character) ||
      (key.kind == KeyKind::byte && key.byte == 0)) {
    return Outcome::refused;
  }
  char byte;
  std::string text = key.alt ? "\x1b" : "";
  text += keyText(key, byte);
  return insert(text);
}

// The line read goes into the history, and the entries are as they were.
Outcome LineEditor::accept() {
  if (!secret_) {
    history_.add(line_);
  }
  edits_.clear();
  historyIndex_ = history_.size();
  return Outcome::accepted;
}

std::string_view LineEditor::entryText(std::size_t index) const {
  if (const auto edit = edits_.find(index); edit != edits_.end()) {
    return edit->second;
  }
  return index < history_.size() ? std::string_view(history_.at(index)) : std::string_view();
}

void LineEditor::keepEdit(std::size_t index) {
  const std::string_view unedited =
      index < history_.size() ? cutToCapacity(history_.at(index), capacity_) : std::string_view();
  if (line_ == unedited) {
    edits_.erase(index);
  } else {
    edits_[index] = line_;
  }
}

// Shows entry `index` (history_.size(): the line being typed) as this read
// left it, cut to what the read can take, with the cursor at its end.
Outcome LineEditor::recall(std::size_t index) {
  keepEdit(historyIndex_);
  historyIndex_ = index;
  line_ = cutToCapacity(entryText(index), capacity_);
  cursor_ = line_.size();
  undo_.clear();
  return Outcome::editing;
}

Outcome LineEditor::older() {
  if (historyIndex_ == 0) {
    return Outcome::refused;
  }
  return recall(historyIndex_ - 1);
}

Outcome LineEditor::newer() {
  if (historyIndex_ >= history_.size()) {
    return Outcome::refused;
  }
  return recall(historyIndex_ + 1);
}

// The console's F8: the next older entry that begins with what stands
// before the cursor; the cursor stays.
Outcome LineEditor::prefixSearch() {
  const std::string_view prefix = std::string_view(line_).substr(0, cursor_);
  for (std::size_t i = historyIndex_; i-- > 0;) {
    const std::string_view entry = entryText(i);
    if (entry.starts_with(prefix) && entry != line_) {
      const std::size_t at = cursor_;
      recall(i);
      cursor_ = alignedBoundary(line_, at);
      return Outcome::editing;
    }
  }
  return Outcome::refused;
}

// The search looks at the entries as this read left them, the one shown
// included.
void LineEditor::startSearch() {
  keepEdit(historyIndex_);
  searching_ = true;
  query_.clear();
  matched_ = false;
  savedLine_ = line_;
  savedCursor_ = cursor_;
}

bool LineEditor::findEntry(std::string_view query, std::size_t from, std::size_t& found) const {
  for (std::size_t i = from < history_.size() ? from + 1 : history_.size(); i-- > 0;) {
    if (entryText(i).find(query) != std::string_view::npos) {
      found = i;
      return true;
    }
  }
  return false;
}

void LineEditor::showMatch(std::size_t index) {
  matched_ = true;
  matchIndex_ = index;
  const std::string_view entry = entryText(index);
  line_ = cutToCapacity(entry, capacity_);
  const std::size_t at = entry.find(query_);
  cursor_ = alignedBoundary(line_, at < line_.size() ? at : line_.size());
}

// The entry found becomes the line, and Up and Down go on from it.
void LineEditor::leaveSearch() {
  searching_ = false;
  if (matched_ && matchIndex_ != historyIndex_) {
    undo_.clear();
  }
  if (matched_) {
    historyIndex_ = matchIndex_;
  }
}

Outcome LineEditor::searchKey(const Key& key) {
  const std::size_t newest = history_.size();
  const bool text =
      (key.kind == KeyKind::character && !key.alt) ||
      (key.kind == KeyKind::byte && !key.alt && key.byte >= 0x20 && key.byte != kDelete);
  std::size_t found = 0;
  if (text) {
    char byte;
    const std::string query = query_ + std::string(keyText(key, byte));
    if (!findEntry(query, matched_ ? matchIndex_ : newest, found)) {
      return Outcome::refused;
    }
    query_ = query;
    showMatch(found);
    return Outcome::editing;
  }
  if (key.kind == KeyKind::byte && !key.alt) {
    switch (key.byte) {
      case kControlR:
        if (matched_ ? matchIndex_ == 0 || !findEntry(query_, matchIndex_ - 1, found)
                     : !findEntry(query_, newest, found)) {
          return Outcome::refused;
        }
        showMatch(found);
        return Outcome::editing;
      case kBackspace:
      case kDelete:
        if (query_.empty()) {
          return Outcome::refused;
        }
        query_.erase(previousBoundary(query_, query_.size()));
        if (!query_.empty() && findEntry(query_, newest, found)) {
          showMatch(found);
        } else {
          matched_ = false;
          line_ = savedLine_;
          cursor_ = savedCursor_;
        }
        return Outcome::editing;
      case kControlG:
      case kEscape:
        searching_ = false;
        line_ = savedLine_;
        cursor_ = savedCursor_;
        return Outcome::editing;
      default:
        break;
    }
  }
  leaveSearch();
  return editingKey(key);
}

// --- Completion and the hint ----------------------------------------------

std::vector<std::string> LineEditor::candidates(std::size_t wordStart) const {
  if (assists_.complete != nullptr && *assists_.complete) {
    // The program's code runs inside a read that throws nothing: a
    // completion that fails offers nothing.
    try {
      return (*assists_.complete)(line_, cursor_);
    } catch (...) {
      return {};
    }
  }
  // The words complete the first word only: the command.
  if (assists_.words != nullptr && wordStart == 0) {
    return assists_.words->startingWith(std::string_view(line_).substr(0, cursor_));
  }
  return {};
}

// The first Tab puts in what the candidates have in common (a lone one
// whole, and a blank after it); the next lists them, as readline does.
Outcome LineEditor::complete(bool again) {
  const bool assisted = (assists_.complete != nullptr && *assists_.complete) ||
                        (assists_.words != nullptr && !assists_.words->empty());
  if (!assisted) {
    const char tab = '\t';
    return insert({&tab, 1});
  }
  tabbedLast_ = true;
  const std::size_t wordStart = completedWordStart(line_, cursor_);
  completions_ = candidates(wordStart);
  if (completions_.empty()) {
    return Outcome::refused;
  }
  if (again && completions_.size() > 1) {
    if (completions_.size() > kListWithoutAsking) {
      askingToList_ = true;
      return Outcome::askToList;
    }
    return Outcome::listCompletions;
  }
  std::string completed =
      completions_.size() == 1 ? completions_.front() + ' ' : commonStart(completions_);
  const std::string_view typed = std::string_view(line_).substr(wordStart, cursor_ - wordStart);
  if (completed.size() <= typed.size() && completions_.size() > 1) {
    return Outcome::refused;  // nothing to add; the next Tab lists them
  }
  // One step to undo, as any other change of the line.
  return replace(wordStart, typed.size(), completed);
}

// readline's answers: y, Y or a blank list; n, N, Delete, Escape or Ctrl+G
// do not; any other key rings and asks on.
Outcome LineEditor::answerListing(const Key& key) {
  if (key.kind != KeyKind::byte || key.alt) {
    return Outcome::refused;
  }
  switch (key.byte) {
    case 'y':
    case 'Y':
    case ' ':
      askingToList_ = false;
      return Outcome::listCompletions;
    case 'n':
    case 'N':
    case kDelete:
    case kBackspace:
    case kEscape:
    case kControlG:
    case kControlC:
      askingToList_ = false;
      completions_.clear();
      return Outcome::listCompletions;
    default:
      return Outcome::refused;
  }
}

std::string_view LineEditor::hint() const {
  if (assists_.words == nullptr || assists_.hintLook.empty() || searching_ || line_.empty() ||
      cursor_ != line_.size() || line_.find_first_of(" \t") != std::string::npos) {
    return {};
  }
  const std::string_view rest = assists_.words->onlyExtension(line_);
  return line_.size() + rest.size() <= capacity_ ? rest : std::string_view();
}

bool LineEditor::takeHint() {
  const std::string_view rest = hint();
  if (rest.empty()) {
    return false;
  }
  // The hint is a copy of the word list's text: a view of it stays valid
  // while the line grows.
  return replace(line_.size(), 0, rest) == Outcome::editing;
}

}  // namespace cmdcode::editing
