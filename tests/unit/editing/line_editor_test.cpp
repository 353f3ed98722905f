// The line editor's logic, driven by the bytes a terminal sends for each key
// (through the key decoder, as at a terminal): the line and cursor it leaves,
// the history it keeps and recalls, and what it shows in a row of given
// width.
#include "editing/line_editor.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editing/char_width.hpp"
#include "editing/key_decoder.hpp"
#include "scripted_bytes.hpp"

namespace {

using cmdcode::editing::LineEditor;
using cmdcode::editing::LineHistory;
using cmdcode::editing::Outcome;
using cmdcode::keys::KeyDecoder;
using cmdcode::keys::KeyKind;

// Key sequences as xterm sends them.
const std::string kLeft = "\x1b[D", kRight = "\x1b[C", kUp = "\x1b[A", kDown = "\x1b[B",
                  kHome = "\x1b[H", kEnd = "\x1b[F", kDelete = "\x1b[3~", kInsert = "\x1b[2~",
                  kCtrlLeft = "\x1b[1;5D", kCtrlRight = "\x1b[1;5C", kF8 = "\x1b[19~",
                  kPasteStart = "\x1b[200~", kPasteEnd = "\x1b[201~", kBackspace = "\x7f",
                  kEsc = "\x1b|";

struct Typed {
  std::string line;
  std::size_t cursor;
  Outcome last;
  int refused;
};

// Feeds `script` to `editor` until the editor ends the read or the script
// ends.
Typed type(LineEditor& editor, const std::string& script) {
  KeyDecoder decoder;
  ScriptedBytes bytes(script);
  Typed run{"", 0, Outcome::editing, 0};
  for (;;) {
    const auto key = decoder.next(bytes);
    if (key.kind == KeyKind::end) {
      break;
    }
    run.last = editor.apply(key);
    if (run.last == Outcome::refused) {
      ++run.refused;
    }
    if (run.last == Outcome::accepted || run.last == Outcome::endOfInput) {
      break;
    }
  }
  run.line = editor.line();
  run.cursor = editor.cursor();
  return run;
}

Typed typeFresh(const std::string& script, std::size_t capacity = 255) {
  LineHistory history;
  LineEditor editor(history, capacity);
  return type(editor, script);
}

struct EditCase {
  const char* what;
  std::string script;
  std::string line;
  std::size_t cursor;
};

TEST(LineEditor, EditsInTheMiddleOfTheLine) {
  const EditCase cases[] = {
      {"typing", "abc", "abc", 3},
      {"insert after moving left", "abc" + kLeft + kLeft + "X", "aXbc", 2},
      {"Home and End", "abc" + kHome + "X" + kEnd + "Y", "XabcY", 5},
      {"Ctrl+A and Ctrl+E", "abc\x01X\x05Y", "XabcY", 5},
      {"Ctrl+B and Ctrl+F", "abc\x02\x02\x06X", "abXc", 3},
      {"Backspace mid-line", "abcd" + kLeft + kLeft + kBackspace, "acd", 1},
      {"Ctrl+H", "abcd\x08", "abc", 3},
      {"Backspace at the start", "ab" + kHome + kBackspace, "ab", 0},
      {"Delete", "abcd" + kHome + kDelete, "bcd", 0},
      {"Delete at the end", "ab" + kDelete, "ab", 2},
      {"Ctrl+D deletes under the cursor", "abc" + kLeft + "\x04", "ab", 2},
      {"Ctrl+U to the start", "hello world" + kCtrlLeft + "\x15", "world", 0},
      {"Ctrl+K to the end", "hello world" + kCtrlLeft + "\x0b", "hello ", 6},
      {"Ctrl+W a blank-delimited word", "one two-three\x17", "one ", 4},
      {"Alt+Backspace a word", "one two-three\x1b\x7f", "one two-", 8},
      {"Ctrl+Left", "one two" + kCtrlLeft + "X", "one Xtwo", 5},
      {"Ctrl+Right from the start", "one two" + kHome + kCtrlRight + "X", "oneX two", 4},
      {"Alt+B and Alt+F",
       "one two three\x1b"
       "b\x1b"
       "b\x1b"
       "fX",
       "one twoX three", 8},
      {"Alt+D",
       "one two" + kHome +
           "\x1b"
           "d",
       " two", 0},
      {"Ctrl+Delete", "one two" + kHome + "\x1b[3;5~", " two", 0},
      {"Esc clears", "abc" + kEsc, "", 0},
      {"Esc then typing", "abc" + kEsc + "d", "d", 1},
      {"Insert toggles overwrite", "abc" + kHome + kInsert + "XY", "XYc", 2},
      {"overwrite past the end appends", "ab" + kInsert + "cd", "abcd", 4},
      {"Insert twice inserts again", "abc" + kHome + kInsert + kInsert + "X", "Xabc", 1},
      {"a 2-byte character is one", "a\xc3\xa9" + kLeft + "x", "ax\xc3\xa9", 2},
      {"a wide character is one", "\xe4\xb8\xad\xe6\x96\x87" + kLeft + kBackspace, "\xe6\x96\x87",
       0},
      {"an emoji is one",
       "a\xf0\x9f\x98\x80"
       "b" +
           kLeft + kBackspace,
       "ab", 1},
      {"a combining mark goes with its letter", "e\xcc\x81x" + kLeft + kLeft + "y", "ye\xcc\x81x",
       1},
      {"Backspace takes letter and mark", "ae\xcc\x81" + kBackspace, "a", 1},
      {"Tab is kept", "a\tb", "a\tb", 3},
      {"unknown controls are not text",
       "a\x0f\x19"
       "b",
       "ab", 2},
      {"pasted controls are not text",
       kPasteStart +
           "a\x01"
           "b" +
           kPasteEnd,
       "ab", 2},
      {"pasted keys do not edit", kPasteStart + "ab" + kLeft + "c" + kPasteEnd, "abc", 3},
  };
  for (const EditCase& c : cases) {
    const Typed run = typeFresh(c.script);
    EXPECT_EQ(run.line, c.line) << c.what;
    EXPECT_EQ(run.cursor, c.cursor) << c.what;
  }
}

TEST(LineEditor, EndsTheReadOnTheKeysThatEndIt) {
  struct OutcomeCase {
    std::string script;
    Outcome outcome;
    std::string line;
  };
  const OutcomeCase cases[] = {
      {"ab\r", Outcome::accepted, "ab"},
      {"ab" + kLeft + "\r", Outcome::accepted, "ab"},
      {"ab\n", Outcome::accepted, "ab"},
      {"\x04", Outcome::endOfInput, ""},
      {"a\x08\x04", Outcome::endOfInput, ""},
      {"ab\x03", Outcome::interrupt, "ab"},
      {"ab\x1a", Outcome::suspend, "ab"},
      {"ab\x1c", Outcome::quit, "ab"},
      {"ab\x0c", Outcome::clearScreen, "ab"},
      {kPasteStart + "one\rtwo" + kPasteEnd, Outcome::accepted, "one"},
      {kPasteStart + "one\ntwo" + kPasteEnd, Outcome::accepted, "one"},
  };
  for (const OutcomeCase& c : cases) {
    const Typed run = typeFresh(c.script);
    EXPECT_EQ(run.last, c.outcome) << ::testing::PrintToString(c.script);
    EXPECT_EQ(run.line, c.line) << ::testing::PrintToString(c.script);
  }
}

TEST(LineEditor, RefusesWhatDoesNotFitWithOneBellAKey) {
  struct CapacityCase {
    std::string script;
    std::size_t capacity;
    std::string line;
    int refused;
  };
  const CapacityCase cases[] = {
      {"abcdef", 3, "abc", 3},
      {"ab\xc3\xa9", 3, "ab", 1},
      {"ab\xc3\xa9x", 4, "ab\xc3\xa9", 1},
      {"abc" + kHome + kInsert + "XYZW", 3, "XYZ", 1},
      {"ab" + kHome + kInsert + "\xc3\xa9", 2, "ab", 1},
      // A paste that does not fit rings once.
      {kPasteStart + "abcdefgh" + kPasteEnd, 3, "abc", 1},
      {"x", 1, "x", 0},
      {"xy", 1, "x", 1},
  };
  for (const CapacityCase& c : cases) {
    const Typed run = typeFresh(c.script, c.capacity);
    EXPECT_EQ(run.line, c.line) << ::testing::PrintToString(c.script);
    EXPECT_EQ(run.refused, c.refused) << ::testing::PrintToString(c.script);
  }
}

// Letters beyond ASCII make words as ASCII letters do.
TEST(LineEditor, TakesLettersBeyondAsciiIntoWords) {
  const std::string naiveCafe = "na\xc3\xafve caf\xc3\xa9";
  const std::string alt = "\x1b";
  const std::string altB = alt + "b";
  const std::string altF = alt + "f";
  const std::string altD = alt + "d";
  const std::string altBackspace = alt + "\x7f";
  const EditCase cases[] = {
      {"Alt+Backspace twice", naiveCafe + altBackspace + altBackspace, "", 0},
      {"Alt+Backspace", naiveCafe + altBackspace, "na\xc3\xafve ", 7},
      {"Alt+B", naiveCafe + altB + "X", "na\xc3\xafve Xcaf\xc3\xa9", 8},
      {"Alt+B twice", naiveCafe + altB + altB + "X", "Xna\xc3\xafve caf\xc3\xa9", 1},
      {"Alt+F", naiveCafe + kHome + altF + "X", "na\xc3\xafveX caf\xc3\xa9", 7},
      {"Alt+F twice", naiveCafe + kHome + altF + altF + "X", "na\xc3\xafve caf\xc3\xa9X", 13},
      {"Alt+D", naiveCafe + kHome + altD, " caf\xc3\xa9", 0},
      {"Ctrl+Left", naiveCafe + kCtrlLeft + "X", "na\xc3\xafve Xcaf\xc3\xa9", 8},
      {"Ctrl+Right", naiveCafe + kHome + kCtrlRight + "X", "na\xc3\xafveX caf\xc3\xa9", 7},
      {"Ctrl+W twice", naiveCafe + "\x17\x17", "", 0},
      {"a word that begins beyond ASCII",
       "\xc3\xbc"
       "ber \xc3\xa9lan" +
           altB + altB + "X",
       "X\xc3\xbc"
       "ber \xc3\xa9lan",
       1},
      {"wide letters", "\xe4\xb8\xad\xe6\x96\x87 \xe5\xad\x97" + altBackspace + altBackspace, "",
       0},
      {"a letter with its mark", "e\xcc\x81te" + altB + "X", "Xe\xcc\x81te", 1},
  };
  for (const EditCase& c : cases) {
    const Typed run = typeFresh(c.script);
    EXPECT_EQ(run.line, c.line) << c.what;
    EXPECT_EQ(run.cursor, c.cursor) << c.what;
  }
}

// A key costs time in proportion to the part of the line it crosses, at
// most. On a word of 256 KiB, each key here that went back to the line's
// start for each character it crossed would take about 10 minutes in a
// release build and over an hour in a debug one (on 16,382 characters it
// took 2.4 s in release), past the suite's time limit (300 s in
// scripts/test.sh); in proportion, all of them together take under a
// second. The word mixes every length of character and a mark.
TEST(LineEditor, CrossesAVeryLongWordInProportionToIt) {
  const std::string piece =
      "a\xc3\xa9\xe4\xb8\xad"
      "e\xcc\x81";
  const std::size_t charactersInPiece = 4;
  const std::string alt = "\x1b";
  std::string word;
  while (word.size() < (std::size_t{1} << 18)) {
    word += piece;
  }
  const std::size_t size = word.size();
  std::string everyCharacterLeft;
  std::string everyCharacterBack;
  for (std::size_t i = 0; i < size / piece.size() * charactersInPiece; ++i) {
    everyCharacterLeft += kLeft;
    everyCharacterBack += kBackspace;
  }

  struct LongCase {
    const char* what;
    std::string script;
    std::size_t line;
    std::size_t cursor;
  };
  const LongCase cases[] = {
      {"Ctrl+W", "\x17", 0, 0},
      {"Alt+Backspace", alt + "\x7f", 0, 0},
      {"Alt+B", alt + "b", size, 0},
      {"Ctrl+Left", kCtrlLeft, size, 0},
      {"Alt+F", kHome + alt + "f", size, size},
      {"Ctrl+Right", kHome + kCtrlRight, size, size},
      {"Alt+D", kHome + alt + "d", 0, 0},
      {"Ctrl+Delete", kHome + "\x1b[3;5~", 0, 0},
      {"Left to the start", everyCharacterLeft, size, 0},
      {"Backspace to the start", everyCharacterBack, 0, 0},
      {"Ctrl+K and Ctrl+Y", kHome + "\x0b\x19", size, size},
      {"Ctrl+U and undo", "\x15\x1f", size, size},
      {"Alt+U", kHome + alt + "u", size, size},
      {"Ctrl+T at the end", "\x14", size, size},
  };
  for (const LongCase& c : cases) {
    LineHistory history;
    history.add(word);
    LineEditor editor(history, size);
    const Typed run = type(editor, kUp + c.script);
    EXPECT_EQ(run.line.size(), c.line) << c.what;
    EXPECT_EQ(run.cursor, c.cursor) << c.what;
  }
  EXPECT_EQ(typeFresh(word, size).line, word) << "typed";
}

// The editing keys of readline, with the line and cursor bash's `read -e`
// leaves after the same keys, but where a comment says otherwise.
const std::string kCtrlK = "\x0b", kCtrlU = "\x15", kCtrlW = "\x17", kCtrlY = "\x19",
                  kCtrlT = "\x14", kCtrlV = "\x16", kUndo = "\x1f", kAltY = "\x1by",
                  kAltU = "\x1bu", kAltL = "\x1bl",
                  kAltD =
                      "\x1b"
                      "d",
                  kAltC =
                      "\x1b"
                      "c",
                  kAltBackspace = "\x1b\x7f";

// Each case's keys on a line of its own.
template <std::size_t N>
void expectTyped(const EditCase (&cases)[N]) {
  for (const EditCase& c : cases) {
    const Typed run = typeFresh(c.script);
    EXPECT_EQ(run.line, c.line) << c.what;
    EXPECT_EQ(run.cursor, c.cursor) << c.what;
  }
}

TEST(LineEditor, KillsIntoARingAndYanksFromIt) {
  const EditCase cases[] = {
      {"Ctrl+W then Ctrl+Y", "hello" + kCtrlW + "ab" + kCtrlY, "abhello", 7},
      {"Ctrl+W twice is one entry, in line order", "one two three" + kCtrlW + kCtrlW + "X" + kCtrlY,
       "one Xtwo three", 14},
      {"Alt+Backspace twice", "one two three" + kAltBackspace + kAltBackspace + kHome + kCtrlY,
       "two threeone ", 9},
      {"Alt+D twice", "one two three" + kHome + kAltD + kAltD + kCtrlY, "one two three", 7},
      {"Ctrl+K then Ctrl+U join around the cursor",
       "abcd" + kLeft + kLeft + kCtrlK + kCtrlU + kCtrlY, "abcd", 4},
      {"a move between kills parts them", "ab cd" + kCtrlW + kLeft + kCtrlW + kCtrlY + kAltY, "cd ",
       2},
      {"a kill of nothing ends the run", "ab cd" + kCtrlW + kCtrlK + kCtrlW + kCtrlY, "ab ", 3},
      {"Alt+Y goes to older entries",
       "aaa" + kCtrlW + "bbb" + kCtrlW + "ccc" + kCtrlW + kCtrlY + kAltY + kAltY, "aaa", 3},
      {"Alt+Y comes round to the newest",
       "aaa" + kCtrlW + "bbb" + kCtrlW + "ccc" + kCtrlW + kCtrlY + kAltY + kAltY + kAltY + kAltY,
       "bbb", 3},
      {"Ctrl+Y after Alt+Y yanks the entry it went to",
       "aaa" + kCtrlW + "bbb" + kCtrlW + "ccc" + kCtrlW + kCtrlY + kAltY + kAltY + kCtrlY, "aaaaaa",
       6},
      {"a terminal's reply between Ctrl+Y and Alt+Y",
       "aaa" + kCtrlW + "bbb" + kCtrlW + "xy" + kCtrlY + "\x1b]11;rgb:0/0/0\x07" + kAltY, "xyaaa",
       5},
      {"Alt+Y mid-line", "aaa" + kCtrlW + "bbbb" + kCtrlW + "xy" + kLeft + kCtrlY + kAltY, "xaaay",
       4},
      {"a yank inserts in overwrite mode", "ab" + kCtrlW + "cd" + kHome + kInsert + kCtrlY, "abcd",
       2},
      {"a kill takes whole characters", "caf\xc3\xa9 na\xc3\xafve" + kCtrlW + kHome + kCtrlY,
       "na\xc3\xafvecaf\xc3\xa9 ", 6},
  };
  expectTyped(cases);
}

// Each undo takes back one step: a run of typing (as readline groups it,
// up to 20 characters where each went after the one before), a paste, or
// any other key that changed the line.
TEST(LineEditor, UndoesOneStepAtATime) {
  const EditCase cases[] = {
      {"a run of typing", "hello" + kUndo, "", 0},
      {"a run holds 20 characters", "abcdefghijklmnopqrstuvwxyz" + kUndo, "abcdefghijklmnopqrst",
       20},
      {"a move ends a run", "ab cd" + kLeft + kLeft + "XY" + kUndo, "ab cd", 3},
      {"each Backspace is a step", "abc" + kBackspace + kBackspace + "x" + kUndo, "a", 1},
      {"twice", "abc" + kBackspace + kBackspace + "x" + kUndo + kUndo, "ab", 2},
      // A deletion undone leaves the cursor after what came back.
      {"Ctrl+K", "hello" + kHome + kCtrlK + kUndo, "hello", 5},
      {"Ctrl+U", "hello world" + kCtrlLeft + kCtrlU + kUndo, "hello world", 6},
      {"Esc", "abc" + kEsc + kUndo, "abc", 3},
      {"Ctrl+T", "abcd" + kLeft + kCtrlT + kUndo, "abcd", 3},
      {"a yank", "ab" + kCtrlW + "cd" + kCtrlY + kUndo, "cd", 2},
      // readline takes two undos for one Alt+Y; here it is one key, one step.
      {"Alt+Y", "aaa" + kCtrlW + "bbb" + kCtrlW + "xy" + kCtrlY + kAltY + kUndo, "xybbb", 5},
      // readline leaves the cursor at the word's end.
      {"Alt+U", "hello" + kHome + kAltU + kUndo, "hello", 0},
      {"typing in overwrite mode, a key at a time", "abc" + kHome + kInsert + "XY" + kUndo, "Xbc",
       1},
      {"a paste is one step", "ab" + kPasteStart + "cd ef" + kPasteEnd + kUndo, "ab", 2},
      {"typing after an undo starts a step", "ab" + kBackspace + kUndo + "c" + kUndo, "ab", 2},
      {"back to the empty line", "one two" + kCtrlW + "x" + kUndo + kUndo + kUndo, "", 0},
  };
  expectTyped(cases);
}

TEST(LineEditor, TransposesAndChangesCaseAsReadlineDoes) {
  const EditCase cases[] = {
      {"Ctrl+T mid-line", "abcd" + kLeft + kCtrlT, "abdc", 4},
      {"Ctrl+T at the end: the last two", "abcd" + kCtrlT, "abdc", 4},
      {"Ctrl+T twice at the end", "abcd" + kCtrlT + kCtrlT, "abcd", 4},
      {"Ctrl+T after the first character", "abcd" + kHome + kRight + kCtrlT, "bacd", 2},
      {"Ctrl+T moves whole characters", "a\xe4\xb8\xad" + kCtrlT,
       "\xe4\xb8\xad"
       "a",
       4},
      {"Ctrl+T moves a mark with its letter", "e\xcc\x81x" + kCtrlT, "xe\xcc\x81", 4},
      {"Alt+C twice", "hello wORLD foo" + kHome + kAltC + kAltC, "Hello World foo", 11},
      {"Alt+U", "hello wORLD" + kHome + kAltU, "HELLO wORLD", 5},
      {"Alt+L", "HELLO World" + kHome + kAltL, "hello World", 5},
      {"Alt+U from a gap", "one  two" + kCtrlLeft + kLeft + kAltU, "one  TWO", 8},
      {"Alt+C inside a word", "hello" + kHome + kRight + kRight + kAltC, "heLlo", 5},
      {"Alt+C after a digit", "2ND" + kHome + kAltC, "2nd", 3},
      {"at the end, nothing", "abc" + kAltU, "abc", 3},
      // Only ASCII letters change; others count as letters all the same.
      {"Alt+U beyond ASCII", "\xc3\xa9lan" + kHome + kAltU, "\xc3\xa9LAN", 5},
      {"Alt+C beyond ASCII", "\xc3\xa9LAN" + kHome + kAltC, "\xc3\xa9lan", 5},
  };
  expectTyped(cases);
}

// The key after Ctrl+V is text, whatever it would do else.
TEST(LineEditor, TakesTheKeyAfterCtrlVAsText) {
  const EditCase cases[] = {
      {"a control", "x" + kCtrlV + "\x01y", "x\x01y", 3},
      {"Enter", "a" + kCtrlV + "\rb", "a\rb", 3},
      {"Ctrl+C", "a" + kCtrlV + "\x03", "a\x03", 2},
      {"Ctrl+V", kCtrlV + kCtrlV, "\x16", 1},
      {"Backspace", "a" + kCtrlV + kBackspace, "a\x7f", 2},
      {"Esc", kCtrlV + "\x1b|", "\x1b", 1},
      {"a key with Alt: ESC and the key", kCtrlV + "\x1bx", "\x1bx", 2},
      {"a character", kCtrlV + "\xc3\xa9", "\xc3\xa9", 2},
      {"an arrow is refused, and the next key is a key", "ab" + kCtrlV + kLeft + kLeft + "X", "aXb",
       2},
      {"a paste ends it", kCtrlV + kPasteStart + "a" + kPasteEnd + "\x01", "a", 0},
  };
  expectTyped(cases);
}

TEST(LineEditor, RingsForTheEditingKeysWithNothingToDo) {
  const std::string scripts[] = {
      kCtrlY,
      "ab" + kAltY,
      "ab" + kCtrlW + "x" + kAltY,
      "ab" + kUndo + kUndo,
      kCtrlT,
      "a" + kCtrlT,
      "ab" + kHome + kCtrlT,
      kCtrlV + kUp,
      kCtrlV + std::string(1, '\0'),
  };
  for (const std::string& script : scripts) {
    EXPECT_EQ(typeFresh(script).refused, 1) << ::testing::PrintToString(script);
  }
  // A yank that does not fit.
  EXPECT_EQ(typeFresh("abc" + kCtrlU + "ab" + kCtrlY, 4).refused, 1);
  EXPECT_EQ(typeFresh("abc" + kCtrlU + "ab" + kCtrlY, 4).line, "ab");
}

// The ring keeps its bound's newest entries, and readers given one ring
// (the session's) share it, as readline's lines do.
TEST(LineEditor, KeepsTheNewestKillsInARingThatReadsShare) {
  cmdcode::editing::KillRing ring;
  LineHistory history;
  std::string kills;
  for (int i = 0; i <= 10; ++i) {
    kills += std::to_string(i) + kCtrlW;
  }
  LineEditor killer(history, 255);
  killer.useKillRing(ring);
  type(killer, kills);
  ASSERT_EQ(ring.size(), cmdcode::editing::KillRing::kMostEntries);

  std::string nine = kCtrlY;
  for (int i = 0; i < 9; ++i) {
    nine += kAltY;
  }
  LineEditor yanker(history, 255);
  yanker.useKillRing(ring);
  EXPECT_EQ(type(yanker, kCtrlY).line, "10");
  EXPECT_EQ(type(yanker, kEsc + nine).line, "1") << "the oldest kept";
  EXPECT_EQ(type(yanker, kAltY).line, "10") << "round to the newest";

  LineEditor own(history, 255);
  EXPECT_EQ(type(own, kCtrlY).refused, 1) << "an editor's own ring";
}

// Killing a long line a word at a time joins each word to the entry at a
// cost in proportion to the word. Joining by copying the entry instead took
// 261 s on this line of 87,382 words in a debug build, against 0.24 s: near
// the 300 s that scripts/test.sh gives a test, and past it on a busy machine.
TEST(LineEditor, JoinsManyKillsInProportionToThem) {
  std::string words;
  while (words.size() < (std::size_t{1} << 18)) {
    words += "ab ";
  }
  std::string everyWord;
  for (std::size_t i = 0; i < words.size() / 3; ++i) {
    everyWord += kCtrlW;
  }
  LineHistory history;
  history.add(words);
  LineEditor editor(history, words.size());
  EXPECT_EQ(type(editor, kUp + everyWord).line, "");
  EXPECT_EQ(type(editor, kCtrlY).line, words);
}

// Lines read one after the other, then the last line's keys.
Typed afterLines(LineHistory& history, const std::vector<std::string>& lines,
                 const std::string& script, std::size_t capacity = 255) {
  for (const std::string& line : lines) {
    LineEditor editor(history, 255);
    type(editor, line + "\r");
  }
  LineEditor editor(history, capacity);
  return type(editor, script);
}

// Each case's keys after `lines` were read, in a history of its own.
template <std::size_t N>
void expectAfterLines(const std::vector<std::string>& lines, const EditCase (&cases)[N]) {
  for (const EditCase& c : cases) {
    LineHistory history;
    const Typed run = afterLines(history, lines, c.script);
    EXPECT_EQ(run.line, c.line) << c.what;
    EXPECT_EQ(run.cursor, c.cursor) << c.what;
  }
}

// The undo steps belong to the line shown: another entry recalled starts
// them again, and undo goes back to the entry as it was shown.
TEST(LineEditor, UndoesBackToTheLineRecalled) {
  const std::vector<std::string> lines = {"one", "two"};
  const EditCase cases[] = {
      {"an edit of a recalled line", kUp + "XY" + kBackspace + kUndo + kUndo, "two", 3},
      {"no further than the line recalled", kUp + "X" + kUndo + kUndo, "two", 3},
      {"typing, then a recall", "abc" + kUp + kUp + kUndo, "one", 3},
      {"a search's match", "abc\x12ne" + kEnd + "X" + kUndo + kUndo, "one", 3},
      {"a search given up keeps the steps", "abc\x12ne\x07" + kUndo, "", 0},
  };
  expectAfterLines(lines, cases);
}

TEST(LineEditor, RecallsTheLinesReadBefore) {
  const std::vector<std::string> lines = {"one", "two", "two", "", "three"};
  const EditCase cases[] = {
      {"Up: the last line", kUp, "three", 5},
      {"Up twice: duplicates are kept once", kUp + kUp, "two", 3},
      {"Up to the oldest", kUp + kUp + kUp, "one", 3},
      {"Ctrl+P and Ctrl+N", "\x10\x10\x0e", "three", 5},
      {"Down back to what was typed", "dr" + kUp + kUp + kDown + kDown, "dr", 2},
      {"a recalled line edited", kUp + kBackspace + "ee!", "threee!", 7},
      {"F8: the last line that begins so", "t" + kF8, "three", 1},
      {"F8 again: the one before", "t" + kF8 + kF8, "two", 1},
      {"F8 with nothing typed: the last line", kF8, "three", 0},
      {"Ctrl+R finds a line by a part of it", "\x12w", "two", 1},
      {"Ctrl+R again: an older one", "\x12o\x12", "one", 0},
      {"Esc leaves the search as it was", "x\x12o\x1b|", "x", 1},
      {"Ctrl+G too", "x\x12o\x07", "x", 1},
      {"a key that edits takes the match", "\x12wo" + kEnd + "!", "two!", 4},
      {"Backspace in the search", "\x12ree\x7f\x7f", "three", 2},
      {"Up after a search goes on from the match", "\x12wo" + kUp, "one", 3},
  };
  expectAfterLines(lines, cases);
}

// As readline does: what the user makes of an entry stays while they move
// to other entries and back, and the searches see it, until the line is
// accepted.
TEST(LineEditor, KeepsEditsToRecalledLinesUntilEnter) {
  const std::vector<std::string> lines = {"one", "two", "three"};
  const EditCase cases[] = {
      {"Up, edit, Up, Down", kUp + "X" + kUp + kDown, "threeX", 6},
      {"Up, edit, Down, Up", kUp + "X" + kDown + kUp, "threeX", 6},
      {"two entries edited", kUp + "X" + kUp + "Y" + kDown + kUp, "twoY", 4},
      {"the line being typed as well", "new" + kUp + "X" + kDown, "new", 3},
      {"an entry cleared with Esc", kUp + kEsc + kUp + kDown, "", 0},
      {"an edit taken back", kUp + "X" + kBackspace + kUp + kDown, "three", 5},
      {"Ctrl+R finds an edit", kUp + kBackspace + kBackspace + kBackspace + "ZZ" + kDown + "\x12ZZ",
       "thZZ", 2},
      {"Ctrl+R finds the edit of the entry shown", kUp + "Q\x12Q", "threeQ", 5},
      {"F8 finds an edit", kUp + "\x15zed" + kDown + "z" + kF8, "zed", 1},
      {"a search given up keeps the edit", kUp + "X\x12one" + kEsc + kUp + kDown, "threeX", 6},
      {"a match taken keeps the edit", kUp + "X\x12wo" + kEnd + kDown, "threeX", 6},
      {"an edited match", "\x12wo" + kEnd + "!" + kUp + kDown, "two!", 4},
  };
  expectAfterLines(lines, cases);
}

// Enter puts the line read into the history and leaves the entries as they
// were; Ctrl+C, when the program lives on, takes back the line and the
// edit of the entry shown, as readline does, and the others' edits stay
// until Enter.
TEST(LineEditor, PutsTheEntriesBackOnEnterAndTheOneShownOnCtrlC) {
  LineHistory history;
  afterLines(history, {"one", "two", "three"}, kUp + "X" + kUp + "Y\r");
  ASSERT_EQ(history.size(), 4u);
  EXPECT_EQ(history.at(1), "two");
  EXPECT_EQ(history.at(2), "three");
  EXPECT_EQ(history.at(3), "twoY");

  LineEditor editor(history, 255);
  type(editor, "typed" + kUp + kUp + "X" + kUp + "Z");
  editor.clearLine();
  EXPECT_EQ(editor.line(), "");
  EXPECT_EQ(type(editor, kUp + kUp).line, "threeX");
  EXPECT_EQ(type(editor, kUp).line, "two");
  EXPECT_EQ(type(editor, kDown + kDown + kDown).line, "");
}

TEST(LineEditor, RingsAtTheEndsOfTheHistory) {
  const std::vector<std::string> lines = {"one", "two"};
  const std::string scripts[] = {kUp + kUp + kUp, kDown, "z" + kF8, "\x12z", "\x12o\x12\x12"};
  for (const std::string& script : scripts) {
    LineHistory history;
    EXPECT_EQ(afterLines(history, lines, script).refused, 1) << ::testing::PrintToString(script);
  }
}

TEST(LineEditor, SearchAcceptsTheMatchWithEnter) {
  LineHistory history;
  const Typed run = afterLines(history, {"hello", "help", "quit"}, "\x12hel\r");
  EXPECT_EQ(run.last, Outcome::accepted);
  EXPECT_EQ(run.line, "help");
  EXPECT_EQ(history.at(history.size() - 1), "help");
}

TEST(LineEditor, ShowsTheSearchBeforeTheLine) {
  LineHistory history;
  history.add("hello");
  LineEditor editor(history, 255);
  type(editor,
       "\x12"
       "el");
  EXPECT_EQ(editor.label(), "(search 'el') ");
  type(editor, kEnd);
  EXPECT_EQ(editor.label(), "");
}

TEST(LineEditor, CutsARecalledLineToWhatTheReadTakes) {
  LineHistory history;
  EXPECT_EQ(afterLines(history, {"abcdef"}, kUp, 3).line, "abc");
  LineHistory wide;
  EXPECT_EQ(afterLines(wide, {"a\xe4\xb8\xad"}, kUp, 3).line, "a");
}

TEST(LineHistory, KeepsItsBound) {
  LineHistory history;
  for (int i = 0; i < 60; ++i) {
    history.add(std::to_string(i));
  }
  ASSERT_EQ(history.size(), LineHistory::kDefaultBound);
  EXPECT_EQ(history.at(0), "10");
  history.setBound(2);
  ASSERT_EQ(history.size(), 2u);
  EXPECT_EQ(history.at(0), "58");
  history.setBound(0);
  history.add("x");
  EXPECT_EQ(history.size(), 0u);
}

TEST(CharWidth, GivesTheColumnsATerminalGives) {
  using cmdcode::chars::columnsOf;
  const std::pair<char32_t, int> cases[] = {
      {U'a', 1},      {U'\u00e9', 1},     {U'\u0301', 0}, {U'\u200d', 0}, {U'\ufe0f', 0},
      {U'\u4e2d', 2}, {U'\u3042', 2},     {U'\uac00', 2}, {U'\uff21', 2}, {U'\U0001f600', 2},
      {U'\u2603', 1}, {U'\U00020000', 2}, {U'\u1160', 0}, {U'\u0410', 1}, {U'\u303f', 1},
  };
  for (const auto& [point, columns] : cases) {
    EXPECT_EQ(columnsOf(point), columns) << std::hex << static_cast<unsigned>(point);
  }
}

TEST(CharWidth, DecodesWellFormedUtf8Only) {
  using cmdcode::chars::decodeUtf8;
  using cmdcode::chars::kInvalid;
  const std::pair<std::string, char32_t> cases[] = {
      {"a", U'a'},
      {"\xc3\xa9", U'\u00e9'},
      {"\xe4\xb8\xad", U'\u4e2d'},
      {"\xf0\x9f\x98\x80", U'\U0001f600'},
      {"\xc0\x80", kInvalid},          // overlong
      {"\xe0\x80\x80", kInvalid},      // overlong
      {"\xed\xa0\x80", kInvalid},      // a surrogate
      {"\xf4\x90\x80\x80", kInvalid},  // past U+10FFFF
      {"\xe4\xb8", kInvalid},          // cut short
      {"\xe4x\xad", kInvalid},
      {"\x80", kInvalid},
  };
  for (const auto& [bytes, point] : cases) {
    const auto decoded = decodeUtf8(bytes);
    EXPECT_EQ(decoded.point, point) << ::testing::PrintToString(bytes);
    EXPECT_EQ(decoded.length, point == kInvalid ? 1 : static_cast<int>(bytes.size()));
  }
}

}  // namespace
