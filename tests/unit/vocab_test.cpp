// The pieces of cmdcode-vocab that its reports and headers are made of.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "cmdcode/text.hpp"
#include "code_order.hpp"
#include "header_writer.hpp"
#include "identifier.hpp"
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

// Plain text is passed over eight bytes at a time: any byte that needs an
// escape, at any place in a word, is escaped as it is alone.
TEST(VocabText, EscapesEachByteWhereverItStands) {
  const std::string plain = "abcdefghijklmnopq";
  for (std::size_t at = 0; at < plain.size(); ++at) {
    for (int byte = 0; byte < 256; ++byte) {
      std::string word = plain;
      word[at] = static_cast<char>(byte);
      const std::string_view piece(word.data() + at, 1);
      EXPECT_EQ(app::escaped(word),
                plain.substr(0, at) + app::escaped(piece) + plain.substr(at + 1))
          << "byte " << byte << " at " << at;
      for (const char quote : {'"', '\''}) {
        const std::string alone = app::quoted(piece, quote);  // quote, escape, quote
        EXPECT_EQ(app::quoted(word, quote),
                  alone.substr(0, alone.size() - 1).insert(1, plain.substr(0, at)) +
                      plain.substr(at + 1) + quote)
            << "byte " << byte << " at " << at << " in quotes " << quote;
      }
    }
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
  for (std::size_t i = 0; i < app::kQuotedBytes; ++i) {
    shown += "\\x1B";
  }
  EXPECT_EQ(app::quoted(controls), shown + "\"...");
  // A file name is never cut: it must name the file.
  EXPECT_EQ(escaped(exact + exact), exact + exact);
}

TEST(VocabCodeOrder, GroupsEqualCodesInInputOrder) {
  // Codes that differ in one byte each, negative ones, and many repeats.
  std::vector<std::int32_t> codes;
  for (std::int32_t i = 0; i < 5000; ++i) {
    codes.push_back(static_cast<std::int32_t>(static_cast<std::uint32_t>(i % 7) << (8 * (i % 4))));
    codes.push_back(-(i % 300));
  }
  std::vector<std::uint32_t> order;
  std::vector<std::uint32_t> scratch;
  orderByCode(codes, order, scratch);
  ASSERT_EQ(order.size(), codes.size());
  std::vector<bool> seen(codes.size());
  for (std::size_t i = 0; i < order.size(); ++i) {
    ASSERT_LT(order[i], codes.size());
    EXPECT_FALSE(seen[order[i]]) << order[i];
    seen[order[i]] = true;
    if (i == 0) {
      continue;
    }
    const std::int32_t code = codes[order[i]];
    const std::int32_t before = codes[order[i - 1]];
    // Each code stands in one run, its words in input order.
    if (code == before) {
      EXPECT_LT(order[i - 1], order[i]);
    } else {
      EXPECT_EQ(
          std::count(order.begin() + static_cast<std::ptrdiff_t>(i), order.end(), order[i - 1]), 0);
      EXPECT_TRUE(std::none_of(order.begin() + static_cast<std::ptrdiff_t>(i), order.end(),
                               [&](std::uint32_t word) { return codes[word] == before; }))
          << before;
    }
  }
  orderByCode({}, order, scratch);
  EXPECT_TRUE(order.empty());
}

}  // namespace
}  // namespace cmdcode::vocab
