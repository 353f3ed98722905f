// The history file's text: what an entry becomes on its line and back, what
// a file written by hand or by another system reads as, and the files that
// are refused.
#include "editing/history_text.hpp"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "editing/line_history.hpp"
#include "unit/row_names.hpp"

namespace {

using cmdcode::editing::appendHistoryLine;
using cmdcode::editing::HistoryTextReader;
using cmdcode::editing::LineHistory;
using Entries = std::deque<std::string>;

std::string written(const Entries& entries) {
  std::string text;
  for (const std::string& entry : entries) {
    appendHistoryLine(text, entry);
  }
  return text;
}

// Reads `text` in pieces of `piece` bytes, as a file arrives in blocks.
Entries readInPieces(std::string_view text, std::size_t piece, std::size_t bound = 1000) {
  HistoryTextReader reader(bound);
  for (std::size_t at = 0; at < text.size(); at += piece) {
    EXPECT_TRUE(reader.take(text.substr(at, piece))) << reader.problem();
  }
  EXPECT_TRUE(reader.finish()) << reader.problem();
  return reader.entries();
}

struct Line {
  const char* name;
  std::string entry;
  std::string line;  // what the file holds for it
};

class HistoryLine : public testing::TestWithParam<Line> {};

TEST_P(HistoryLine, IsWrittenOnOneLineAndReadBackWhole) {
  const Line& row = GetParam();
  std::string text;
  appendHistoryLine(text, row.entry);
  EXPECT_EQ(text, row.line + "\n");
  for (const std::size_t piece : {std::size_t{1}, std::size_t{2}, std::size_t{3}, text.size()}) {
    EXPECT_EQ(readInPieces(text, piece), Entries{row.entry}) << "pieces of " << piece;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, HistoryLine,
    testing::Values(Line{"plain", "ls -l", "ls -l"}, Line{"tab stays", "a\tb", "a\tb"},
                    Line{"UTF-8 stays", "caf\xC3\xA9 \xF0\x9F\x98\x80",
                         "caf\xC3\xA9 \xF0\x9F\x98\x80"},
                    Line{"backslash", "C:\\tmp\\n", "C:\\\\tmp\\\\n"},
                    Line{"line ends", "one\ntwo\r\nthree", "one\\ntwo\\r\\nthree"},
                    Line{"control bytes", std::string("a\0b\x1b[m\x7f", 7), "a\\x00b\\x1B[m\\x7F"},
                    Line{"bytes of no character", "\xFF\xC3(\xE2\x82", "\\xFF\\xC3(\\xE2\\x82"},
                    Line{"escape-like text", "\\x41 is A", "\\\\x41 is A"}),
    cmdcode::test::RowNames{[](const Line& row) { return std::string(row.name); }});

TEST(HistoryText, ReadsWhatOtherSystemsAndHandsWrite) {
  // CR LF line ends, a byte-order mark, no line end at the end, empty lines,
  // a backslash that starts no escape, an escape in either case of hex.
  const std::string text =
      "\xEF\xBB\xBF"
      "first\r\n\r\n\nC:\\tmp\\q\\x4a\\x4B\\x4\nlast";
  for (const std::size_t piece : {std::size_t{1}, std::size_t{2}, text.size()}) {
    EXPECT_EQ(readInPieces(text, piece), (Entries{"first", "C:\\tmp\\qJK\\x4", "last"}))
        << "pieces of " << piece;
  }
}

TEST(HistoryText, KeepsConsecutiveDuplicatesOnceAndTheNewestWithinTheBound) {
  EXPECT_EQ(readInPieces("a\na\nb\na\nc\nc\n", 64), (Entries{"a", "b", "a", "c"}));
  EXPECT_EQ(readInPieces("a\nb\nc\nd\n", 64, 2), (Entries{"c", "d"}));
  EXPECT_EQ(readInPieces("a\nb\n", 64, 0), Entries{});
}

TEST(HistoryText, AnEntryAtTheLimitIsKept) {
  const std::string longest(LineHistory::kEntryLimit, 'x');
  EXPECT_EQ(readInPieces(written({longest}), 4096), Entries{longest});
  // Each byte an escape: the longest line an entry within the limit takes.
  const std::string escaped(LineHistory::kEntryLimit, '\x01');
  EXPECT_EQ(readInPieces(written({escaped}), 4096), Entries{escaped});
}

struct Refused {
  const char* name;
  std::string text;
  std::string problem;
};

class RefusedHistoryText : public testing::TestWithParam<Refused> {};

TEST_P(RefusedHistoryText, IsRefusedWithTheLineAndTheReason) {
  const Refused& row = GetParam();
  HistoryTextReader reader(1000);
  const bool taken = reader.take(row.text) && reader.finish();
  EXPECT_FALSE(taken);
  EXPECT_EQ(reader.problem(), row.problem);
}

INSTANTIATE_TEST_SUITE_P(
    Table, RefusedHistoryText,
    testing::Values(
        Refused{"NUL byte", std::string("ok\nbin\0ary\n", 11),
                "line 2 holds the control byte 0x00, which no text has"},
        Refused{"escape byte", "ok\n\x1b[31mred\n",
                "line 2 holds the control byte 0x1B, which no text has"},
        Refused{"lone CR", "a\rb\n", "line 1 holds the control byte 0x0D, which no text has"},
        Refused{"Latin-1", "caf\xE9\n", "line 1 holds the byte 0xE9, which is not UTF-8"},
        Refused{"overlong form", "\xC0\xAF\n", "line 1 holds the byte 0xC0, which is not UTF-8"},
        Refused{"cut character at the end", "\xE2\x82",
                "line 1 holds the byte 0xE2, which is not UTF-8"},
        Refused{"entry past the limit", std::string(LineHistory::kEntryLimit + 1, 'x') + "\n",
                "line 1 holds an entry longer than any (16382 bytes at most)"},
        Refused{"escaped entry past the limit",
                std::string(LineHistory::kEntryLimit / 2 + 1, 'x') +
                    std::string(LineHistory::kEntryLimit / 2, 'y') + "\\n\n",
                "line 1 holds an entry longer than any (16382 bytes at most)"},
        Refused{"endless line", "a\n" + std::string(4 * LineHistory::kEntryLimit + 2, 'x'),
                "line 2 is longer than any entry (16382 bytes at most)"}),
    cmdcode::test::RowNames{[](const Refused& row) { return std::string(row.name); }});

// A line too long for any entry is refused as its bytes come, so that a
// file of one line of 100 MB is not read to its end.
TEST(HistoryText, RefusesAnEndlessLineBeforeItsEnd) {
  HistoryTextReader reader(1000);
  const std::string block(4096, 'x');
  std::size_t taken = 0;
  while (taken < 100'000'000 && reader.take(block)) {
    taken += block.size();
  }
  EXPECT_LE(taken, 4 * LineHistory::kEntryLimit + 1);
  EXPECT_FALSE(reader.problem().empty());
}

}  // namespace
