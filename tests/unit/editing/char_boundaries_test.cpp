// The characters the editor moves and deletes by: lines given as the
// characters they should split into, each checked forward from the start
// and backward and aligned from every byte, since the backward step finds a
// character's start from the few bytes before it alone and must agree with
// the forward split wherever broken bytes and marks stand.
#include "editing/char_boundaries.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using cmdcode::editing::alignedBoundary;
using cmdcode::editing::cutToCapacity;
using cmdcode::editing::nextBoundary;
using cmdcode::editing::previousBoundary;

struct SplitCase {
  const char* what;
  std::vector<std::string> characters;
};

const SplitCase kSplits[] = {
    {"one to four bytes", {"a", "\xc3\xa9", "\xe4\xb8\xad", "\xf0\x9f\x98\x80", "b"}},
    {"marks join the letter before", {"e\xcc\x81\xcc\x81", "x", "\xe4\xb8\xad\xe3\x82\x99"}},
    {"marks at the start are one character", {"\xcc\x81\xcc\x81", "a"}},
    {"a mark joins a broken byte", {"\xff\xcc\x81", "a"}},
    {"a mark joins a tab", {"\t\xcc\x81", "a"}},
    {"a joiner and a skin tone join an emoji",
     {"\xf0\x9f\x98\x80\xe2\x80\x8d", "\xf0\x9f\x91\x8d\xf0\x9f\x8f\xbb"}},
    {"more continuation bytes than a character takes",
     {"\x80", "\x80", "\x80", "\x80", "\x80", "a"}},
    {"continuation bytes after a whole character",
     {"\xe4\xb8\xad", "\xad", "\xad", "\xc3\xa9", "\xa9"}},
    {"continuation bytes after a four-byte character",
     {"\xf0\x9f\x98\x80", "\x80", "\x80", "\x80"}},
    {"a continuation byte after a mark", {"a\xcc\x81", "\x80\xcc\x81"}},
    {"a sequence cut short", {"\xe4", "\xb8", "a", "\xf0", "\x9f", "\x98"}},
    {"a surrogate", {"\xed", "\xa0", "\x80", "\xed", "\xbf", "\xbf"}},
    {"an overlong form", {"\xc0", "\x80", "\xe0", "\x80", "\x80"}},
    {"leads that start nothing", {"\xf8", "\x88", "\xff", "a"}},
};

TEST(CharBoundaries, SplitALineTheSameWayFromEitherEnd) {
  for (const SplitCase& c : kSplits) {
    std::string line;
    std::vector<std::size_t> starts;
    for (const std::string& character : c.characters) {
      starts.push_back(line.size());
      line += character;
    }
    starts.push_back(line.size());

    std::vector<std::size_t> forward = {0};
    while (forward.back() < line.size()) {
      forward.push_back(nextBoundary(line, forward.back()));
    }
    EXPECT_EQ(forward, starts) << c.what;

    // Every byte: the start of the character that holds the byte before it,
    // and the first start at or after it.
    std::size_t character = 0;
    for (std::size_t at = 0; at <= line.size(); ++at) {
      while (starts[character + 1] < at) {
        ++character;
      }
      const std::size_t before = at == 0 ? 0 : starts[character];
      const std::size_t aligned = starts[at == starts[character] ? character : character + 1];
      EXPECT_EQ(previousBoundary(line, at), before) << c.what << ", byte " << at;
      EXPECT_EQ(alignedBoundary(line, at), aligned) << c.what << ", byte " << at;
    }
  }
}

TEST(CharBoundaries, StopAtTheLineEnds) {
  const std::string line = "a\xc3\xa9";
  EXPECT_EQ(previousBoundary(line, 0), 0u);
  EXPECT_EQ(previousBoundary(line, 10), 1u);
  EXPECT_EQ(nextBoundary(line, 3), 3u);
  EXPECT_EQ(nextBoundary(line, 10), 3u);
  EXPECT_EQ(alignedBoundary(line, 10), 3u);
  EXPECT_EQ(previousBoundary("", 0), 0u);
  EXPECT_EQ(alignedBoundary("", 0), 0u);
}

TEST(CharBoundaries, CutToWholeCharacters) {
  const std::string line =
      "a\xc3\xa9\xe4\xb8\xad"
      "e\xcc\x81";
  const std::pair<std::size_t, std::string> cases[] = {
      {0, ""},
      {1, "a"},
      {2, "a"},
      {3, "a\xc3\xa9"},
      {5, "a\xc3\xa9"},
      {6, "a\xc3\xa9\xe4\xb8\xad"},
      {8, "a\xc3\xa9\xe4\xb8\xad"},
      {9, line},
      {100, line},
  };
  for (const auto& [capacity, cut] : cases) {
    EXPECT_EQ(cutToCapacity(line, capacity), cut) << capacity;
  }
}

}  // namespace
