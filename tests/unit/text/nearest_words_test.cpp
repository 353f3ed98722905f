// The nearest words for a "did you mean": which are found within the bound,
// and in what order.
#include <gtest/gtest.h>

#include <array>
#include <string_view>
#include <vector>

#include "cmdcode/text.hpp"

namespace {

using Words = std::vector<std::string_view>;

constexpr std::array<std::string_view, 7> kWords{"help", "history", "quit",       "hello",
                                                 "list", "last",    "caf\xc3\xa9"};

TEST(NearestWords, FindsTheWordsWithinTheBoundNearestFirst) {
  struct Case {
    const char* what;
    std::string_view word;
    int bound;
    Words nearest;
  };
  const Case cases[] = {
      {"one replaced", "hwlp", 2, {"help"}},
      {"one put in", "qit", 1, {"quit"}},
      {"one taken out", "quitt", 1, {"quit"}},
      {"two swapped count one", "hlep", 1, {"help"}},
      {"case counts nothing", "QUIT", 0, {"quit"}},
      {"at one distance, in list order", "lst", 1, {"list", "last"}},
      {"nearest before list order", "hallo", 3, {"hello", "help"}},
      {"at one distance, list order again", "helo", 1, {"help", "hello"}},
      {"a character beyond ASCII is one", "cafe", 1, {"caf\xc3\xa9"}},
      {"nothing near", "xyzzy", 2, {}},
      {"a negative bound finds none", "help", -1, {}},
      {"the empty word", "", 4, {"help", "quit", "list", "last", "caf\xc3\xa9"}},
      {"a stray byte is a character", "hel\xff", 1, {"help"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(cmdcode::nearestWords(c.word, kWords, c.bound), c.nearest) << c.what;
  }
}

TEST(NearestWords, CountsEachCharacterEditedOnce) {
  // "ca" to "abc" is three edits when a swapped pair is not edited again.
  const std::array<std::string_view, 1> abc{"abc"};
  EXPECT_EQ(cmdcode::nearestWords("ca", abc, 2), Words{});
  EXPECT_EQ(cmdcode::nearestWords("ca", abc, 3), Words{"abc"});
}

}  // namespace
