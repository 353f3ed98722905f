#include "editing/line_editor.hpp"

#include "editing/hidden_line.hpp"

namespace cmdcode::editing {
namespace {

using keys::Key;
using keys::KeyKind;

constexpr int kControlA = 0x01, kControlB = 0x02, kControlC = 0x03, kControlD = 0x04,
              kControlE = 0x05, kControlF = 0x06, kControlG = 0x07, kBackspace = 0x08, kTab = 0x09,
              kLineFeed = 0x0A, kControlK = 0x0B, kControlL = 0x0C, kReturn = 0x0D,
              kControlN = 0x0E, kControlP = 0x10, kControlR = 0x12, kControlU = 0x15,
              kControlW = 0x17, kControlZ = 0x1A, kEscape = 0x1B, kControlBackslash = 0x1C,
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
  edits_.erase(historyIndex_);
  edits_.erase(history_.size());
  line_.clear();
  cursor_ = 0;
  historyIndex_ = history_.size();
}

Outcome LineEditor::apply(const Key& key) {
  if (key.kind == KeyKind::pasteStart || key.kind == KeyKind::pasteEnd) {
    if (searching_) {
      leaveSearch();
    }
    pasting_ = key.kind == KeyKind::pasteStart;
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
  if (insert(keyText(key, byte)) == Outcome::editing) {
    return Outcome::editing;
  }
  if (pasteRefused_) {
    return Outcome::editing;
  }
  pasteRefused_ = true;
  return Outcome::refused;
}

Outcome LineEditor::editingKey(const Key& key) {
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
        erase(cursor_, wordEndAfter(line_, cursor_));
        return Outcome::editing;
      case kDelete:
      case kBackspace: {
        const std::size_t start = wordStartBefore(line_, cursor_);
        erase(start, cursor_);
        return Outcome::editing;
      }
      default:
        return Outcome::refused;
    }
  }
  switch (byte) {
    case kControlA:
      cursor_ = 0;
      return Outcome::editing;
    case kControlE:
      cursor_ = line_.size();
      return Outcome::editing;
    case kControlB:
      cursor_ = previousBoundary(line_, cursor_);
      return Outcome::editing;
    case kControlF:
      cursor_ = nextBoundary(line_, cursor_);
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
      erase(cursor_, line_.size());
      return Outcome::editing;
    case kControlU:
      erase(0, cursor_);
      return Outcome::editing;
    case kControlW:
      erase(blankDelimitedStartBefore(line_, cursor_), cursor_);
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
    case kTab: {
      const char tab = '\t';
      return insert({&tab, 1});
    }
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
      cursor_ = byWord ? wordEndAfter(line_, cursor_) : nextBoundary(line_, cursor_);
      return Outcome::editing;
    case keys::scan::kHome:
      cursor_ = 0;
      return Outcome::editing;
    case keys::scan::kEnd:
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

Outcome LineEditor::insert(std::string_view text) {
  std::size_t replaced = 0;
  if (overwrite_ && cursor_ < line_.size()) {
    replaced = nextBoundary(line_, cursor_) - cursor_;
  }
  if (line_.size() - replaced + text.size() > capacity_) {
    return Outcome::refused;
  }
  line_.replace(cursor_, replaced, text);
  // Zero-width marks after the cursor now belong to what was typed.
  cursor_ = alignedBoundary(line_, cursor_ + text.size());
  return Outcome::editing;
}

void LineEditor::erase(std::size_t from, std::size_t to) {
  if (to <= from) {
    return;
  }
  line_.erase(from, to - from);
  cursor_ = alignedBoundary(line_, from);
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

}  // namespace cmdcode::editing
