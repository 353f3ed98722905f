// The pieces of cmdcode-vocab that its reports and headers are made of.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "cmdcode/text.hpp"
#include "header_writer.hpp"
#include "identifier.hpp"
#include "index_table.hpp"
#include "quoted_text.hpp"
#include "report.hpp"
#include "word_reading.hpp"

namespace cmdcode::vocab {
namespace {

using namespace std::string_view_literals;
using app::escaped;
using app::quoted;
using End = WordReading::End;

TEST(VocabReading, TellsHowTheCodeReadsAWord) {
  struct Case {
    std::string_view word;
    std::size_t counted;
    End end;
    bool folds, high, control;
  } const cases[] = {
      {"help", 4, End::whole, false, false, false},
      {"load:file", 4, End::delimiter, false, false, false},
      {" quit", 0, End::delimiter, false, false, false},
      {"ab\0cd"sv, 2, End::delimiter, false, false, false},
      {"abcdefghijklmnop", 16, End::whole, false, false, false},
      {"abcdefghijklmnopq", 16, End::length, false, false, false},
      // The character after the sixteenth is reported as what stops the code.
      {"abcdefghijklmnop=", 16, End::delimiter, false, false, false},
      // Only the counted characters are folded or widened.
      {"abcdefghijklmnopQ\xE9", 16, End::length, false, false, false},
      {"Quit now", 4, End::delimiter, true, false, false},
      {"caf\xE9", 4, End::whole, false, true, false},
      {"quit\t", 5, End::whole, false, false, true},
      {"quit now\x7F", 4, End::delimiter, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(quoted(c.word));
    const WordReading reading = readWord(c.word);
    EXPECT_EQ(reading.counted, c.counted);
    EXPECT_EQ(reading.end, c.end);
    EXPECT_EQ(reading.foldsCase, c.folds);
    EXPECT_EQ(reading.hasHighBytes, c.high);
    EXPECT_EQ(reading.hasControlBytes, c.control);
    EXPECT_EQ(reading.code, commandCode(c.word));
  }
  EXPECT_EQ(readAs("QUIT now", readWord("QUIT now")), "quit");
}

TEST(VocabIdentifier, MakesAUsableNameOfAnyWord) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"help", "help"},        {"Save", "Save"},   {"load:file", "load_file"},
      {"x  y", "x_y"},         {"a__b", "a_b"},    {"?", "_"},
      {"caf\xE9", "caf_"},     {"_x", "_x"},       {"2d", "_2d"},
      {"-Verbose", "Verbose"}, {"__Init", "Init"}, {"new", "new_"},
      {"delete", "delete_"},   {"and", "and_"},    {"errno", "errno_"},
      {"linux", "linux_"},
  };
  for (const auto& [word, name] : cases) {
    EXPECT_EQ(identifierFor(word), name) << quoted(word);
    EXPECT_TRUE(isUsableIdentifier(identifierFor(word))) << quoted(word);
  }
}

TEST(VocabIdentifier, RefusesNamesThatCannotBeUsed) {
  for (const std::string_view name : {"Command", "_x", "verb2", "snake_case"}) {
    EXPECT_TRUE(isUsableIdentifier(name)) << name;
  }
  for (const std::string_view name :
       {"", "2d", "my enum", "a-b", "class", "stdin", "_Command", "a__b", "caf\xE9"}) {
    EXPECT_FALSE(isUsableIdentifier(name)) << name;
  }
}

TEST(VocabText, EscapesWordsForMessagesAndLiterals) {
  const struct {
    std::string_view word, message, literal;
  } cases[] = {
      {"help", R"("help")", R"("help")"},
      {R"(x"y\z)", R"("x\"y\\z")", R"("x\"y\\z")"},
      {"a\tb", R"("a\tb")", R"("a\011b")"},
      // An octal escape takes three digits, so a digit after it stays a digit.
      {"a\x01"
       "2",
       R"("a\x012")", R"("a\0012")"},
      {"ab\0cd"sv, R"("ab\x00cd")", R"("ab\000cd")"},
      {"caf\xE9\x7F", R"("caf\xE9\x7F")", R"("caf\351\177")"},
      // A trigraph would be warned of, and in older C++ replaced.
      // (Written here in halves, for this file's own sake.)
      {"what?"
       "?/",
       "\"what?"
       "?/\"",
       R"("what\?\?/")"},
      {"end*/ ?"
       "?=",
       "\"end*/ ?"
       "?=\"",
       R"("end*/ \?\?=")"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(quoted(c.word), c.message);
    EXPECT_EQ(cppLiteral(c.word), c.literal);
  }
}

TEST(VocabText, ShowsOutsideTextSafelyAndShort) {
  // Arguments are shown in single quotes; file names escaped, unquoted.
  EXPECT_EQ(app::quoted("it's\x1B]0;t\a", '\''), R"('it\'s\x1B]0;t\x07')");
  EXPECT_EQ(escaped("dir\\x\x1B[2J\xC3\xA9.txt"), R"(dir\\x\x1B[2J\xC3\xA9.txt)");
  // A long text is cut after kQuotedBytes bytes, each escaped whole, and
  // marked as cut outside the quotes.
  const std::string exact(app::kQuotedBytes, 'a');
  EXPECT_EQ(app::quoted(exact), '"' + exact + '"');
  EXPECT_EQ(app::quoted(exact + "b"), '"' + exact + "\"...");
  const std::string controls(app::kQuotedBytes * 1000, '\x1B');
  std::string shown = "\"";
  for (std::size_t i = 0; i < app::kQuotedBytes; ++i) shown += "\\x1B";
  EXPECT_EQ(app::quoted(controls), shown + "\"...");
  // A file name is never cut: it must name the file.
  EXPECT_EQ(escaped(exact + exact), exact + exact);
}

TEST(VocabIndexTable, FindsEveryKeyAcrossGrowth) {
  IndexTable table;
  EXPECT_EQ(table.find(0), IndexTable::kNone);
  // Keys packed like short words' codes, and keys equal but for high bits.
  constexpr std::uint32_t kCount = 5000;
  for (std::uint32_t i = 0; i < kCount; ++i) table.insert(i << 8 | (i % 7), i);
  for (std::uint32_t i = 0; i < kCount; ++i) {
    ASSERT_EQ(table.find(i << 8 | (i % 7)), i);
  }
  EXPECT_EQ(table.find(kCount << 8), IndexTable::kNone);
}

TEST(VocabIndexTable, KeepsEveryIndexOfASharedKey) {
  // Text hashes may coincide: each index under one key stays reachable.
  IndexTable table;
  for (std::uint32_t i = 0; i < 100; ++i) table.insert(42, i);
  for (std::uint32_t i = 0; i < 100; ++i) {
    EXPECT_EQ(table.find(42, [&](std::uint32_t index) { return index == i; }), i);
  }
  EXPECT_EQ(table.find(42, [](std::uint32_t) { return false; }), IndexTable::kNone);
  EXPECT_EQ(table.find(43), IndexTable::kNone);
}

}  // namespace
}  // namespace cmdcode::vocab
