// Tab, the hint and the word look: what the editor makes of the program's
// completion and words, key by key, and what the read draws of them at a
// scripted terminal (the listing, the question, the hint, the look), with
// the line delivered always the one typed.
#include <gtest/gtest.h>

#include <array>
#include <deque>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "editing/completion.hpp"
#include "editing/key_decoder.hpp"
#include "editing/line_editor.hpp"
#include "editing/line_reading.hpp"
#include "editing/word_list.hpp"
#include "screen_grid.hpp"
#include "scripted_bytes.hpp"
#include "scripted_terminal.hpp"

namespace {

using cmdcode::editing::Completer;
using cmdcode::editing::LineEditor;
using cmdcode::editing::LineHistory;
using cmdcode::editing::Outcome;
using cmdcode::editing::WordList;

// Bytes xterm sends for Left, Right and End, and the SGR looks the editor is given: faint for the
// hint, green for a known word, plain to end either, so tests can find them in what the read
// writes.
const std::string kLeft = "\x1b[D", kRight = "\x1b[C", kEnd = "\x1b[F", kFaint = "\x1b[0;2m",
                  kGreen = "\x1b[0;32m", kPlain = "\x1b[0m";

// Three words start with "h", so "h" and "he" have several candidates and "hi" has only "history";
// "quit" and "QUERY" share "qu" in different cases, which tests that matching ignores case but
// keeps each word as spelt.
constexpr std::array<std::string_view, 5> kShellWords{"help", "history", "hello", "quit", "QUERY"};

// An editor given the words, and a completion when there is one.
struct Assisted {
  // An empty Completer leaves only the words to complete, capacity is the most bytes the line
  // takes, and an empty hintLook gives the hint no look; history is declared before editor because
  // the editor is constructed with it.
  explicit Assisted(Completer complete = {}, std::size_t capacity = 255,
                    std::string_view hintLook = kFaint)
      : complete_(std::move(complete)), editor(history, capacity) {
    editor.assist({&complete_, &words, kGreen, hintLook});
  }

  // The outcome of each key of `script`, as a terminal sends them.
  std::vector<Outcome> type(const std::string& script) {
    // A decoder and byte source of its own each call, so a sequence is never carried from one call
    // of type to the next.
    cmdcode::keys::KeyDecoder decoder;
    ScriptedBytes bytes(script);
    std::vector<Outcome> outcomes;
    // Unlike a read, this goes on past Enter: every key of the script is applied and its outcome
    // kept.
    for (auto key = decoder.next(bytes); key.kind != cmdcode::keys::KeyKind::end;
         key = decoder.next(bytes)) {
      outcomes.push_back(editor.apply(key));
    }
    return outcomes;
  }

  Completer complete_;
  WordList words{kShellWords};
  LineHistory history;
  LineEditor editor;
};

// The line and cursor after the whole script, and the outcome of its last key only.
struct TabCase {
  const char* what;
  std::string script;
  std::string line;
  std::size_t cursor;
  Outcome last;
};

// Types each case's script into an editor of its own.
template <std::size_t N>
void expectCases(const TabCase (&cases)[N]) {
  // A fresh editor each case, so a Tab from one case can never count as the first of a pair in the
  // next.
  for (const TabCase& c : cases) {
    Assisted assisted;
    const std::vector<Outcome> outcomes = assisted.type(c.script);
    EXPECT_EQ(assisted.editor.line(), c.line) << c.what;
    EXPECT_EQ(assisted.editor.cursor(), c.cursor) << c.what;
    EXPECT_EQ(outcomes.back(), c.last) << c.what;
  }
}

TEST(LineCompletion, TabCompletesTheFirstWordToTheWords) {
  // "quiXY" and two Lefts leave the cursor at 3; only the word before it, "qui", completes, and "t
  // " goes in there: "quit XY", cursor 5. "h" gets "h" as the common start of help, history and
  // hello, so there is nothing to add and it rings.
  const TabCase cases[] = {
      {"one candidate, whole and a blank", "qui\t", "quit ", 5, Outcome::editing},
      {"several, their common start", "he\t", "hel", 3, Outcome::editing},
      {"in either case", "HI\t", "history ", 8, Outcome::editing},
      {"nothing to add rings", "h\t", "h", 1, Outcome::refused},
      {"no candidate rings", "x\t", "x", 1, Outcome::refused},
      {"only the first word", "help q\t", "help q", 6, Outcome::refused},
      {"the word that ends at the cursor", "quiXY" + kLeft + kLeft + "\t", "quit XY", 5,
       Outcome::editing},
      {"a second Tab lists", "h\t\t", "h", 1, Outcome::listCompletions},
      {"a key between Tabs: no listing", "h\tx\b\t", "h", 1, Outcome::refused},
      {"the last Tab's candidates", "he\t\t", "hel", 3, Outcome::listCompletions},
  };
  expectCases(cases);
}

// A completion and a taken hint are steps of their own for Ctrl+_, as any
// other change of the line: undone whole, the typed word back.
TEST(LineCompletion, UndoTakesBackACompletionOrATakenHint) {
  // Ctrl+_ sends 0x1F, the undo key.
  const std::string undo = "\x1f";
  const TabCase cases[] = {
      {"one candidate", "qui\t" + undo, "qui", 3, Outcome::editing},
      {"the common start", "he\t" + undo, "he", 2, Outcome::editing},
      {"a hint taken with Right", "hi" + kRight + undo, "hi", 2, Outcome::editing},
      {"a hint taken with End", "hi" + kEnd + undo, "hi", 2, Outcome::editing},
  };
  expectCases(cases);
}

TEST(LineCompletion, ListsTheCandidatesOfTheSecondTab) {
  Assisted assisted;
  assisted.type("h\t\t");
  // The candidates come in the words' own order; sorting is left to the listing.
  EXPECT_EQ(assisted.editor.completions(), (std::vector<std::string>{"help", "history", "hello"}));
}

// No assist call, so Tab has no completion behind it and goes into the line as text.
TEST(LineCompletion, WithoutWordsOrCompletionTabTypesATab) {
  LineHistory history;
  LineEditor editor(history, 255);
  cmdcode::keys::KeyDecoder decoder;
  ScriptedBytes bytes("a\tb");
  for (auto key = decoder.next(bytes); key.kind != cmdcode::keys::KeyKind::end;
       key = decoder.next(bytes)) {
    editor.apply(key);
  }
  EXPECT_EQ(editor.line(), "a\tb");
}

TEST(LineCompletion, RefusesACompletionThatDoesNotFit) {
  // "quit " is 5 bytes, one past a capacity of 4, so nothing of it goes in.
  Assisted assisted({}, 4);
  EXPECT_EQ(assisted.type("qui\t").back(), Outcome::refused);
  EXPECT_EQ(assisted.editor.line(), "qui");
}

TEST(LineCompletion, TheProgramsCompletionReplacesTheWordAtTheCursor) {
  std::string seenLine;
  std::size_t seenCursor = 0;
  // The callback sees the whole line and the cursor, not only the word.
  Assisted assisted([&](std::string_view line, std::size_t cursor) {
    seenLine = line;
    seenCursor = cursor;
    return std::vector<std::string>{"file.txt", "film.txt"};
  });
  // Five Lefts from the end of the 12-byte line put the cursor at 7, after "fi"; the common start
  // "fil" replaces "fi" with no blank after it, since two candidates remain, giving cursor 8.
  assisted.type("open fi tail" + kLeft + kLeft + kLeft + kLeft + kLeft + "\t");
  EXPECT_EQ(seenLine, "open fi tail");
  EXPECT_EQ(seenCursor, 7u);
  EXPECT_EQ(assisted.editor.line(), "open fil tail");
  EXPECT_EQ(assisted.editor.cursor(), 8u);
}

TEST(LineCompletion, ACompletionThatThrowsOffersNothing) {
  // A completion that throws counts as one with no candidates: the Tab rings and the line stays.
  Assisted assisted([](std::string_view, std::size_t) -> std::vector<std::string> {
    throw std::runtime_error("no");
  });
  EXPECT_EQ(assisted.type("he\t").back(), Outcome::refused);
  EXPECT_EQ(assisted.editor.line(), "he");
}

// As many candidates as readline lists without asking, and one more.
Completer candidates(std::size_t count) {
  // Names w0, w1, ... all begin with "w", so the first Tab on an empty line puts in "w" and the
  // second lists or asks.
  return [count](std::string_view, std::size_t) {
    std::vector<std::string> all;
    for (std::size_t i = 0; i < count; ++i) {
      all.emplace_back(1, 'w');
      all.back() += std::to_string(i);
    }
    return all;
  };
}

TEST(LineCompletion, AsksBeforeListingMoreThanAHundred) {
  struct AnswerCase {
    const char* what;
    std::size_t count;
    std::string script;
    std::vector<Outcome> last;
    std::size_t listed;
  };
  // Each case checks its last two outcomes and how many candidates end up listed; with "n" the
  // outcome is still a listing, of none.
  const AnswerCase cases[] = {
      {"a hundred: listed", 100, "\t\t", {Outcome::editing, Outcome::listCompletions}, 100},
      {"past: asked", 101, "\t\t", {Outcome::editing, Outcome::askToList}, 101},
      {"y lists", 101, "\t\ty", {Outcome::askToList, Outcome::listCompletions}, 101},
      {"n lists none", 101, "\t\tn", {Outcome::askToList, Outcome::listCompletions}, 0},
      {"another key asks on", 101, "\t\tx", {Outcome::askToList, Outcome::refused}, 101},
      {"then y", 101, "\t\txy", {Outcome::refused, Outcome::listCompletions}, 101},
  };
  for (const AnswerCase& c : cases) {
    Assisted assisted(candidates(c.count));
    const std::vector<Outcome> outcomes = assisted.type(c.script);
    EXPECT_EQ(std::vector<Outcome>(outcomes.end() - 2, outcomes.end()), c.last) << c.what;
    EXPECT_EQ(assisted.editor.completions().size(), c.listed) << c.what;
    // Neither the answer keys nor the key that asks on ever go into the line.
    EXPECT_EQ(assisted.editor.line(), "w") << c.what;  // the first Tab's common start
  }
}

struct HintCase {
  const char* what;
  std::string script;
  std::string hint;
  std::string line;
  std::size_t cursor;
};

TEST(LineCompletion, HintsTheOneWordTheFirstWordBeginsAndRightOrEndTakeIt) {
  // "que" matches QUERY only, so its rest is hinted as the word spells it, "RY"; "Q" matches quit
  // and QUERY, so no hint.
  const HintCase cases[] = {
      {"the rest of the one word", "hi", "story", "hi", 2},
      {"in either case", "Q", "", "Q", 1},
      {"of one word only, as it is spelt", "que", "RY", "que", 3},
      {"not of several", "he", "", "he", 2},
      {"not of a whole word", "help", "", "help", 4},
      {"not after a blank", "hi ", "", "hi ", 3},
      {"not with the cursor before the end", "hi" + kLeft, "", "hi", 1},
      {"Right takes it", "hi" + kRight, "", "history", 7},
      {"End takes it", "hi" + kEnd, "", "history", 7},
      {"Ctrl+F and Ctrl+E too", "hi\x06 qu\x01\x05", "", "history qu", 10},
      {"Right before the end only moves", "hi" + kLeft + kRight, "story", "hi", 2},
      {"End from before the end only moves", "hi" + kLeft + kEnd, "story", "hi", 2},
  };
  for (const HintCase& c : cases) {
    Assisted assisted;
    assisted.type(c.script);
    EXPECT_EQ(assisted.editor.hint(), c.hint) << c.what;
    EXPECT_EQ(assisted.editor.line(), c.line) << c.what;
    EXPECT_EQ(assisted.editor.cursor(), c.cursor) << c.what;
  }
}

TEST(LineCompletion, NoHintThatCannotBeShown) {
  // No look for it (NO_COLOR): unseen, Right cannot take it either.
  Assisted unseen({}, 255, {});
  unseen.type("hi" + kRight);
  EXPECT_EQ(unseen.editor.line(), "hi");
  // Past what the read takes.
  Assisted small({}, 4);
  small.type("hi" + kRight);
  EXPECT_EQ(small.editor.hint(), "");
  EXPECT_EQ(small.editor.line(), "hi");
}

TEST(WordList, FindsWordsInEitherCase) {
  // known wants the whole word in either case; onlyExtension gives the rest of the single match as
  // spelt.
  const WordList words(kShellWords);
  EXPECT_TRUE(words.known("HELP"));
  EXPECT_TRUE(words.known("query"));
  EXPECT_FALSE(words.known("hel"));
  EXPECT_FALSE(words.known("helps"));
  EXPECT_EQ(words.startingWith("H"), (std::vector<std::string>{"help", "history", "hello"}));
  EXPECT_EQ(words.startingWith("qu"), (std::vector<std::string>{"quit", "QUERY"}));
  EXPECT_EQ(words.startingWith("z"), std::vector<std::string>{});
  EXPECT_EQ(words.onlyExtension("quE"), "RY");
  EXPECT_EQ(WordList().startingWith(""), std::vector<std::string>{});
}

TEST(Completion, FindsTheCommonStartInWholeCharacters) {
  struct Case {
    std::vector<std::string> candidates;
    std::string common;
  };
  const Case cases[] = {
      {{}, ""},
      {{"alpha"}, "alpha"},
      {{"alpha", "alps", "alder"}, "al"},
      {{"caf\xc3\xa9", "caf\xc3\xa8"}, "caf"},             // é and è share a byte
      {{"e\xcc\x81t\xc3\xa9", "e\xcc\x80t\xc3\xa9"}, ""},  // e parted from its mark
      {{"ab", "abc", "abd"}, "ab"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(cmdcode::editing::commonStart(c.candidates), c.common) << c.common;
  }
  // The word starts after the last blank or tab before the cursor: "git ch" at 6 gives 4, "a\tb"
  // at 3 gives 2.
  EXPECT_EQ(cmdcode::editing::completedWordStart("git ch", 6), 4u);
  EXPECT_EQ(cmdcode::editing::completedWordStart("a\tb", 3), 2u);
  EXPECT_EQ(cmdcode::editing::completedWordStart("ab", 1), 0u);
}

TEST(Completion, ListsSortedDownColumnsThatFitTheWidth) {
  using cmdcode::editing::listInColumns;
  // Columns are the longest word plus two blanks, 9 here; five sorted words in two columns of 9
  // fill the first column with three rows.
  const std::vector<std::string> words{"quit", "help", "history", "hello", "add"};
  // Columns of 9: two fit in 20, the first one three rows long.
  EXPECT_EQ(listInColumns(words, 20),
            "add      history\r\n"
            "hello    quit\r\n"
            "help\r\n");
  EXPECT_EQ(listInColumns(words, 80), "add      hello    help     history  quit\r\n");
  // Too wide for one: one column all the same.
  EXPECT_EQ(listInColumns({"a-very-long-word", "b"}, 8), "a-very-long-word\r\nb\r\n");
  // A control is shown, never sent.
  EXPECT_EQ(listInColumns({"a\x1b[2Jb", "c"}, 80), "a^[[2Jb  c\r\n");
}

// --- What the read draws ---------------------------------------------------

struct Read {
  // What the line delivered, the bytes written to the terminal, and the rows they leave on a grid
  // of the read's width.
  std::string line;
  std::string written;
  std::vector<std::string> rows;
};

Read readWithWords(int width, std::deque<Arrival> script, Completer complete = {},
                   std::string_view wordLook = kGreen) {
  LineHistory history;
  LineEditor editor(history, 4096);
  const WordList words(kShellWords);
  // The words get the given look (green unless set) and the hint is always faint.
  editor.assist({&complete, &words, wordLook, kFaint});
  ScriptedTerminal terminal(width, std::move(script));
  cmdcode::editing::readLine(editor, terminal, terminal, {"> ", -1});
  ScreenGrid grid(width);
  // The grid gets the prompt first; the written bytes the tests expect start with the typed text,
  // and only a redraw writes the prompt again.
  grid.write("> " + terminal.written());
  return {editor.line(), terminal.written(), grid.rows()};
}

TEST(LineCompletion, DrawsTheHintFaintAfterTheCursorAndNeverDeliversIt) {
  // Typed as the hint goes on, the character is written over its faint one.
  const Read typing = readWithWords(40, {typed("hi"), typed("s")});
  // "\x1b[5D" takes the cursor back over the five faint columns; the typed "s" goes over the faint
  // one and only "tory" is drawn again.
  EXPECT_EQ(typing.written, "hi" + kFaint + "story" + kPlain + "\x1b[5D" + "s" + kFaint + "tory" +
                                kPlain + "\x1b[4D");
  const Read entered = readWithWords(40, {typed("hi"), typed("\r")});
  EXPECT_EQ(entered.line, "hi");
  // On Enter the hint is wiped from the row and the line holds only "hi".
  EXPECT_EQ(entered.rows, std::vector<std::string>{"> hi"});
}

TEST(LineCompletion, ShowsKnownWordsInTheirLookAndDeliversThemAsTyped) {
  const Read read = readWithWords(40, {typed("say HELP me\r")});
  EXPECT_EQ(read.line, "say HELP me");
  EXPECT_NE(read.written.find("say " + kGreen + "HELP" + kPlain + " me"), std::string::npos)
      << read.written;
  EXPECT_EQ(read.rows, std::vector<std::string>{"> say HELP me"});
  // Without a look, nothing but the text.
  const Read plain = readWithWords(40, {typed("say help\r")}, {}, {});
  EXPECT_EQ(plain.written.find(kGreen), std::string::npos);
}

TEST(LineCompletion, ListsBelowTheLineAndDrawsThePromptAgain) {
  const Read read = readWithWords(30, {typed("h\t"), typed("\t"), typed("i\r")});
  EXPECT_EQ(read.line, "hi");
  // At width 30 three columns of 9 fit, so the listing is one row, with the prompt and the line
  // drawn again under it.
  EXPECT_EQ(read.rows, (std::vector<std::string>{"> h", "hello    help     history", "> hi"}));
}

TEST(LineCompletion, AsksFirstPastAHundredAndDrawsThePromptAgainOnNo) {
  const Read read =
      readWithWords(40, {typed("\t"), typed("\t"), typed("n"), typed("x\r")}, candidates(150));
  // The first Tab put in "w", "n" refused the listing of 150, and "x" was typed after the prompt
  // came back.
  EXPECT_EQ(read.line, "wx");
  EXPECT_EQ(read.rows,
            (std::vector<std::string>{"> w", "Display all 150 possibilities? (y or n)", "> wx"}));
}

TEST(LineCompletion, AKeyAtTheEndOfALongLineWritesLittle) {
  const std::string longLine = "history " + std::string(500, 'x');
  const Read before = readWithWords(80, {typed(longLine)});
  const Read after = readWithWords(80, {typed(longLine), typed("y")});
  // The first word is known and drawn green, the cursor is past the blank, so no hint: a key at
  // the end writes just its own byte and never the 508-byte line again.
  EXPECT_EQ(after.written.substr(before.written.size()), "y");
}

}  // namespace
