// The line editor's logic under any sequence of keys, over several reads that
// share one history: each key is also applied to a plain model of the line
// (a string, a cursor, a list of earlier lines and a copy of them that the
// read edits), and after every key the editor shows the model's line and
// cursor, never holds more than the read's capacity, and keeps its cursor on
// a character's start. After Ctrl+C both forget the line, as the reader has
// the editor do when the program lives on. A read that ends delivers the
// model's line. What a row of the window shows of the line keeps
// within the row, with the cursor in it.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "editing/key_decoder.hpp"
#include "editing/line_editor.hpp"
#include "editing/line_history.hpp"
#include "editing/line_view.hpp"
#include "fuzz_check.hpp"

using cmdcode::editing::cutToCapacity;
using cmdcode::editing::layOut;
using cmdcode::editing::LineEditor;
using cmdcode::editing::LineHistory;
using cmdcode::editing::nextBoundary;
using cmdcode::editing::Outcome;
using cmdcode::fuzz::require;
using cmdcode::keys::Key;
using cmdcode::keys::KeyKind;
namespace scan = cmdcode::keys::scan;
namespace modifier = cmdcode::keys::modifier;

namespace {

// The characters typed: ASCII, several UTF-8 lengths, a combining mark, a
// zero-width joiner, and bytes that start no character.
const std::string_view kTexts[] = {
    "a",
    "b",
    " ",
    ".",
    "-",
    "\xc3\xa9",
    "\xe4\xb8\xad",
    "\xf0\x9f\x98\x80",
    "\xcc\x81",
    "\xe2\x80\x8d",
    "\xff",
    "\xe4",
};

// A single byte as a key, with Alt set when asked, as the model's byte and Alt cases read it.
Key byteKey(int byte, bool alt = false) {
  Key key;
  key.kind = KeyKind::byte;
  key.byte = byte;
  key.alt = alt;
  return key;
}

// A one-byte text below 0xC0 becomes a byte key; the lone 0xFF, the bare lead 0xE4 and every
// longer text become a character key holding all its bytes.
Key textKey(std::string_view text) {
  if (text.size() == 1 && static_cast<unsigned char>(text[0]) < 0xC0) {
    return byteKey(static_cast<unsigned char>(text[0]));
  }
  Key key;
  key.kind = KeyKind::character;
  for (char c : text) {
    key.text[key.length++] = static_cast<unsigned char>(c);
  }
  return key;
}

// Cursor and editing keys use the lead 0xE0; the model takes a lead of 0 to mean F8.
Key extendedKey(int lead, int code, int modifiers = 0) {
  Key key;
  key.kind = KeyKind::extended;
  key.extended = {lead, code};
  key.modifiers = modifiers;
  return key;
}

// One key from one byte of the input.
Key keyOf(std::uint8_t choice) {
  constexpr std::size_t kTextCount = sizeof kTexts / sizeof kTexts[0];
  // Choices 0 to 95 cycle through the twelve texts, eight times each; choice 13 gives 13 % 12 = 1,
  // "b".
  if (choice < 96) {
    return textKey(kTexts[choice % kTextCount]);
  }
  // Nineteen controls, so choices 96 to 114 map onto them in order, with Ctrl+C last.
  static const int kControls[] = {0x01, 0x02, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0B, 0x0D,
                                  0x0E, 0x10, 0x12, 0x15, 0x17, 0x1B, 0x7F, 0x0F, 0x03};
  constexpr std::size_t kControlCount = sizeof kControls / sizeof kControls[0];
  if (choice < 96 + kControlCount) {
    return byteKey(kControls[choice - 96]);
  }
  // The remaining choices 115 to 255 become 0 to 140, and the remainder by 20 picks a special key;
  // choices 115 and 135 both give Left.
  choice = static_cast<std::uint8_t>(choice - 96 - kControlCount);
  switch (choice % 20) {
    case 0:
      return extendedKey(0xE0, scan::kLeft);
    case 1:
      return extendedKey(0xE0, scan::kRight);
    case 2:
      return extendedKey(0xE0, scan::kLeft, modifier::kControl);
    case 3:
      return extendedKey(0xE0, scan::kRight, modifier::kControl);
    case 4:
      return extendedKey(0xE0, scan::kHome);
    case 5:
      return extendedKey(0xE0, scan::kEnd);
    case 6:
      return extendedKey(0xE0, scan::kUp);
    case 7:
      return extendedKey(0xE0, scan::kDown);
    case 8:
      return extendedKey(0xE0, scan::kInsert);
    case 9:
      return extendedKey(0xE0, scan::kDelete);
    case 10:
      return extendedKey(0x00, scan::kF8);
    case 11:
      return byteKey('b', true);
    case 12:
      return byteKey('f', true);
    case 13:
      return byteKey('d', true);
    case 14:
      return byteKey(0x7F, true);
    case 15: {
      Key key;
      key.kind = KeyKind::pasteStart;
      return key;
    }
    case 16: {
      Key key;
      key.kind = KeyKind::pasteEnd;
      return key;
    }
    case 17:
      return byteKey('\n');
    case 18:
      // A code the model knows nothing of, which it refuses.
      return extendedKey(0xE0, 0);
    default:
      return extendedKey(0xE0, scan::kDelete, modifier::kControl);
  }
}

// Where characters begin, found plainly from the line's start, as a check
// on the editor's steps, which look back only a few bytes.
std::size_t plainPrevious(std::string_view line, std::size_t at) {
  // Keeps the last character start below at; for "a\xc3\xa9" and at 3 the starts 0, 1 and 3 give
  // 1, and at 0 gives 0.
  std::size_t before = 0;
  for (std::size_t i = 0; i < at && i < line.size(); i = nextBoundary(line, i)) {
    before = i;
  }
  return before;
}

// Rounds at up to the next character start; for "a\xc3\xa9" and at 2 it gives 3.
std::size_t plainAligned(std::string_view line, std::size_t at) {
  std::size_t i = 0;
  while (i < at && i < line.size()) {
    i = nextBoundary(line, i);
  }
  return i;
}

bool wordByte(char c) {
  const auto b = static_cast<unsigned char>(c);
  // Every byte from 0x80 up counts, so multi-byte characters belong to words; OR-ing 0x20 folds
  // capitals onto small letters.
  return b >= 0x80 || (b >= '0' && b <= '9') || ((b | 0x20) >= 'a' && (b | 0x20) <= 'z');
}

// What the editor should do, written plainly.
struct Model {
  // Shared with the fuzz loop across reads; the loop drops its oldest entries beyond the history's
  // bound.
  std::vector<std::string>& past;  // oldest first
  std::size_t capacity;
  std::string line;
  std::size_t cursor = 0;
  bool overwrite = false;
  // An index into texts; past.size() means the new line.
  std::size_t shown;  // past.size(): the line being typed
  // The entries as this read left them, then the line being typed.
  std::vector<std::string> texts;
  bool pasting = false;
  // Set after a put refused during a paste, so that only the first refusal in a paste is reported
  // and later ones pass as editing.
  bool pasteRang = false;
  bool searching = false;
  std::string query;
  bool matched = false;
  std::size_t match = 0;
  // The line and cursor from before a search, given back when the search is cancelled or its query
  // empties.
  std::string saved;
  std::size_t savedCursor = 0;

  Model(std::vector<std::string>& lines, std::size_t cap)
      : past(lines), capacity(cap), shown(lines.size()), texts(lines) {
    texts.emplace_back();
  }

  std::string original(std::size_t index) const {
    return index < past.size() ? past[index] : std::string();
  }

  // An entry left as it was shown is the entry, whole, again.
  void keep() {
    const std::string unedited = original(shown);
    // Viewing an entry longer than the capacity must not shorten it: with capacity 3 the entry
    // "abcde" shows as "abc", and if that is left unchanged "abcde" is kept.
    texts[shown] = line == cutToCapacity(unedited, capacity) ? unedited : line;
  }

  void clearLine() {
    searching = false;
    pasting = false;
    // The entry shown goes back to its stored text and the new line is emptied, so nothing typed
    // survives the interrupt.
    texts[shown] = original(shown);
    texts[past.size()].clear();
    line.clear();
    cursor = 0;
    shown = past.size();
  }

  std::size_t left() const { return plainPrevious(line, cursor); }
  std::size_t right() const { return nextBoundary(line, cursor); }
  // Skips the non-word characters left of the cursor, then the word before them, stepping by
  // plainPrevious.
  std::size_t wordLeft() const {
    std::size_t at = cursor;
    while (at > 0 && !wordByte(line[plainPrevious(line, at)])) {
      at = plainPrevious(line, at);
    }
    while (at > 0 && wordByte(line[plainPrevious(line, at)])) {
      at = plainPrevious(line, at);
    }
    return at;
  }
  std::size_t wordRight() const {
    std::size_t at = cursor;
    while (at < line.size() && !wordByte(line[at])) {
      at = nextBoundary(line, at);
    }
    while (at < line.size() && wordByte(line[at])) {
      at = nextBoundary(line, at);
    }
    return at;
  }
  // Like wordLeft, but a word is any run of characters other than space and tab, as Ctrl+W
  // deletes.
  std::size_t blankLeft() const {
    std::size_t at = cursor;
    const auto blank = [&](std::size_t i) { return line[i] == ' ' || line[i] == '\t'; };
    while (at > 0 && blank(plainPrevious(line, at))) {
      at = plainPrevious(line, at);
    }
    while (at > 0 && !blank(plainPrevious(line, at))) {
      at = plainPrevious(line, at);
    }
    return at;
  }

  void cut(std::size_t from, std::size_t to) {
    if (to <= from) {
      return;
    }
    line = line.substr(0, from) + line.substr(to);
    // The bytes either side of the gap may now join into one character, so the cursor is rounded
    // up to a start.
    cursor = plainAligned(line, from);
  }

  Outcome put(std::string_view text) {
    // In overwrite mode the whole character under the cursor is replaced, and at the line's end
    // nothing is.
    const std::size_t replaced = overwrite && cursor < line.size() ? right() - cursor : 0;
    // A text that would pass the capacity changes nothing: with capacity 3, putting "\xc3\xa9"
    // into "ab" needs 4 bytes and is refused.
    if (line.size() - replaced + text.size() > capacity) {
      return Outcome::refused;
    }
    line = line.substr(0, cursor) + std::string(text) + line.substr(cursor + replaced);
    // The inserted bytes may join the bytes after them, so the cursor is rounded up to a start.
    cursor = plainAligned(line, cursor + text.size());
    return Outcome::editing;
  }

  Outcome show(std::size_t index) {
    // Keeping the current entry first is what lets edits to it survive moving through the history.
    keep();
    shown = index;
    line = cutToCapacity(texts[index], capacity);
    cursor = line.size();
    return Outcome::editing;
  }

  Outcome enter() {
    // Only a non-empty line that differs from the newest entry is added, yet the read is accepted
    // either way.
    if (!line.empty() && (past.empty() || past.back() != line)) {
      past.push_back(line);
    }
    return Outcome::accepted;
  }

  bool find(const std::string& q, std::size_t from, std::size_t& found) const {
    // Searches from the entry at from down to the oldest, newest first; from is held below
    // past.size(), so the new line is never searched, and an empty history finds nothing.
    for (std::size_t i = std::min(from + 1, past.size()); i-- > 0;) {
      if (texts[i].find(q) != std::string::npos) {
        found = i;
        return true;
      }
    }
    return false;
  }

  void showMatch(std::size_t index) {
    matched = true;
    match = index;
    line = cutToCapacity(texts[index], capacity);
    // The cursor goes to the start of the match in the line, or to its end when the match lies
    // past the capacity.
    cursor = plainAligned(line, std::min(texts[index].find(query), line.size()));
  }

  void leaveSearch() {
    searching = false;
    if (matched) {
      // Leaving a search keeps the match as the entry shown, so later history moves start from it.
      shown = match;
    }
  }

  static std::string textOf(const Key& key) {
    if (key.kind == KeyKind::character) {
      return std::string(reinterpret_cast<const char*>(key.text),
                         static_cast<std::size_t>(key.length));
    }
    return std::string(1, static_cast<char>(key.byte));
  }

  Outcome apply(const Key& key) {
    // The checks run in order: paste markers, then pasting, then searching, then ordinary keys.
    if (key.kind == KeyKind::pasteStart || key.kind == KeyKind::pasteEnd) {
      if (searching) {
        leaveSearch();
      }
      pasting = key.kind == KeyKind::pasteStart;
      pasteRang = false;
      return Outcome::editing;
    }
    const bool isByte = key.kind == KeyKind::byte;
    if (pasting) {
      // Enter inside a paste ends both the paste and the read.
      if (isByte && (key.byte == '\r' || key.byte == '\n')) {
        pasting = false;
        return enter();
      }
      // Other controls and non-text keys inside a paste are dropped with no refusal.
      if (isByte && ((key.byte < 0x20 && key.byte != '\t') || key.byte == 0x7F)) {
        return Outcome::editing;
      }
      if (!isByte && key.kind != KeyKind::character) {
        return Outcome::editing;
      }
      if (put(textOf(key)) == Outcome::editing || pasteRang) {
        return Outcome::editing;
      }
      pasteRang = true;
      return Outcome::refused;
    }
    if (searching) {
      // Tab and Alt keys do not count as text here, so they leave the search below.
      const bool text = (key.kind == KeyKind::character && !key.alt) ||
                        (isByte && !key.alt && key.byte >= 0x20 && key.byte != 0x7F);
      std::size_t found = 0;
      if (text) {
        const std::string q = query + textOf(key);
        // The longer query is sought from the current match, so it can stay on the same entry.
        if (!find(q, matched ? match : past.size(), found)) {
          return Outcome::refused;
        }
        query = q;
        showMatch(found);
        return Outcome::editing;
      }
      if (isByte && !key.alt && key.byte == 0x12) {
        // Ctrl+R again looks only at entries older than the current match, so there is nothing
        // once the match is entry 0.
        const bool any =
            matched ? match > 0 && find(query, match - 1, found) : find(query, past.size(), found);
        if (!any) {
          return Outcome::refused;
        }
        showMatch(found);
        return Outcome::editing;
      }
      if (isByte && !key.alt && (key.byte == 0x08 || key.byte == 0x7F)) {
        if (query.empty()) {
          return Outcome::refused;
        }
        // Drops the query's last character, then searches again from the newest entry.
        query.resize(plainPrevious(query, query.size()));
        if (!query.empty() && find(query, past.size(), found)) {
          showMatch(found);
        } else {
          matched = false;
          line = saved;
          cursor = savedCursor;
        }
        return Outcome::editing;
      }
      // Ctrl+G and Escape cancel the search and restore the saved line and cursor.
      if (isByte && !key.alt && (key.byte == 0x07 || key.byte == 0x1B)) {
        searching = false;
        line = saved;
        cursor = savedCursor;
        return Outcome::editing;
      }
      // Any other key ends the search and then acts as it would outside one.
      leaveSearch();
    }
    if (key.kind == KeyKind::character) {
      return key.alt ? Outcome::refused : put(textOf(key));
    }
    if (key.kind == KeyKind::extended) {
      const bool word = key.modifiers != 0;
      // F8 seeks an older entry that starts with the text before the cursor and differs from the
      // line, then keeps the cursor where it was.
      if (key.extended.lead == 0) {
        // F8
        const std::string prefix = line.substr(0, cursor);
        for (std::size_t i = shown; i-- > 0;) {
          if (texts[i].starts_with(prefix) && texts[i] != line) {
            const std::size_t at = cursor;
            show(i);
            cursor = plainAligned(line, at);
            return Outcome::editing;
          }
        }
        return Outcome::refused;
      }
      switch (key.extended.code) {
        case scan::kLeft:
          cursor = word ? wordLeft() : left();
          return Outcome::editing;
        case scan::kRight:
          cursor = word ? wordRight() : right();
          return Outcome::editing;
        case scan::kHome:
          cursor = 0;
          return Outcome::editing;
        case scan::kEnd:
          cursor = line.size();
          return Outcome::editing;
        case scan::kDelete:
          cut(cursor, word ? wordRight() : right());
          return Outcome::editing;
        case scan::kInsert:
          overwrite = !overwrite;
          return Outcome::editing;
        case scan::kUp:
          // At the oldest entry Up is refused; Down is refused on the new line.
          return shown == 0 ? Outcome::refused : show(shown - 1);
        case scan::kDown:
          return shown >= past.size() ? Outcome::refused : show(shown + 1);
        default:
          return Outcome::refused;
      }
    }
    if (key.alt) {
      switch (key.byte) {
        case 'b':
          cursor = wordLeft();
          return Outcome::editing;
        case 'f':
          cursor = wordRight();
          return Outcome::editing;
        case 'd':
          cut(cursor, wordRight());
          return Outcome::editing;
        case 0x7F:
          cut(wordLeft(), cursor);
          return Outcome::editing;
        default:
          return Outcome::refused;
      }
    }
    switch (key.byte) {
      case 0x01:
        cursor = 0;
        return Outcome::editing;
      case 0x05:
        cursor = line.size();
        return Outcome::editing;
      case 0x02:
        cursor = left();
        return Outcome::editing;
      case 0x06:
        cursor = right();
        return Outcome::editing;
      case 0x08:
      case 0x7F:
        cut(left(), cursor);
        return Outcome::editing;
      case 0x04:
        // Ctrl+D ends input only on an empty line; otherwise it deletes the character under the
        // cursor.
        if (line.empty()) {
          return Outcome::endOfInput;
        }
        cut(cursor, right());
        return Outcome::editing;
      case 0x0B:
        cut(cursor, line.size());
        return Outcome::editing;
      case 0x15:
        cut(0, cursor);
        return Outcome::editing;
      case 0x17:
        cut(blankLeft(), cursor);
        return Outcome::editing;
      case 0x1B:
        cut(0, line.size());
        return Outcome::editing;
      case 0x0D:
      case 0x0A:
        return enter();
      case 0x10:
        return shown == 0 ? Outcome::refused : show(shown - 1);
      case 0x0E:
        return shown >= past.size() ? Outcome::refused : show(shown + 1);
      case 0x03:
        return Outcome::interrupt;
      case 0x12:
        // The current entry is kept and the line saved so that cancelling the search can restore
        // both.
        keep();
        searching = true;
        query.clear();
        matched = false;
        saved = line;
        savedCursor = cursor;
        return Outcome::editing;
      default:
        break;
    }
    // Controls with no binding are refused, while Tab is put as text.
    if (key.byte < 0x20 && key.byte != '\t') {
      return Outcome::refused;
    }
    return put(textOf(key));
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Two bytes of settings and at least one key are needed.
  if (size < 3 || size > 4096) {
    return 0;
  }
  // The first byte sets each read's capacity (as the line and number reads
  // have theirs, and a few small ones) and the history's bound.
  const std::size_t capacities[] = {255, 20, 1, 2, 3, 5, 8, 13};
  const std::size_t capacity = capacities[data[0] % 8];
  // Zero unless (data[0] >> 3) % 4 is nonzero, so the bound is 0, 2, 3, 4, 6, 7 or 8; data[0] =
  // 0x0B gives 1 and a bound of 2.
  const std::size_t bound = (data[0] >> 3) % 4 == 0 ? 0 : (data[0] >> 3) % 8 + 1;
  LineHistory history;
  history.setBound(bound);
  std::vector<std::string> past;

  // Rows from 1 to 64 columns wide.
  const int width = static_cast<int>(data[1] % 64) + 1;
  // Each pass of the outer loop is one read, with a new editor and model over the same history and
  // past.
  std::size_t at = 2;
  while (at < size) {
    LineEditor editor(history, capacity);
    Model model(past, capacity);
    Outcome outcome = Outcome::editing;
    for (; at < size; ++at) {
      const Key key = keyOf(data[at]);
      outcome = editor.apply(key);
      const Outcome expected = model.apply(key);
      // Dropping the model's oldest entries past the bound is what lets the check after the read
      // match the bounded history; the shown index is then held within the smaller list.
      while (past.size() > bound) {
        past.erase(past.begin());
      }
      if (model.shown > past.size()) {
        model.shown = past.size();
      }
      require(outcome == expected);
      require(editor.line() == model.line);
      require(editor.cursor() == model.cursor);
      require(editor.line().size() <= capacity);
      // The cursor must sit on a character's start.
      require(plainAligned(editor.line(), editor.cursor()) == editor.cursor());
      // A label is shown exactly while a search runs.
      require(editor.label().empty() == !model.searching);
      // The line on rows after a prompt of up to a row: every piece after
      // the one before it, a wide one within its row, the cursor on one.
      const int start = static_cast<int>(data[0]) % width;
      const auto shown = layOut(editor.label(), editor.line(), editor.cursor(), width, start);
      int cell = start;
      for (std::size_t i = 0; i < shown.pieces.size(); ++i) {
        // Each piece starts no earlier than the previous one ended and within one row of it; with
        // two or more columns a whole piece fits within its row.
        require(shown.cells[i] >= cell && shown.cells[i] < cell + width);
        require(!shown.pieces[i].whole || width < 2 ||
                shown.cells[i] % width + shown.pieces[i].columns <= width);
        cell = shown.cells[i] + shown.pieces[i].columns;
      }
      require(shown.end == cell);
      require(shown.cursor >= start && shown.cursor <= shown.end);
      // The program lives on after Ctrl+C, and the read with it.
      if (outcome == Outcome::interrupt) {
        // Both sides forget the line and the same read goes on with the next key.
        editor.clearLine();
        model.clearLine();
        require(editor.line().empty() && editor.cursor() == 0);
      }
      if (outcome == Outcome::accepted || outcome == Outcome::endOfInput) {
        // The key that ended the read is used up, so the next read starts after it.
        ++at;
        break;
      }
    }
    // After every read the history holds exactly the model's entries, in order.
    require(history.size() == past.size());
    for (std::size_t i = 0; i < past.size(); ++i) {
      require(history.at(i) == past[i]);
    }
  }
  return 0;
}
