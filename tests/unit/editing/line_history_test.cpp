// The history's own rules: which lines it keeps, and which of them a save
// has still to append to its file.
#include "editing/line_history.hpp"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

namespace {

using cmdcode::editing::LineHistory;

std::vector<std::string> entries(const LineHistory& history) {
  std::vector<std::string> all;
  for (std::size_t i = 0; i < history.size(); ++i) {
    all.push_back(history.at(i));
  }
  return all;
}

TEST(LineHistory, CountsTheEntriesAddedSinceTheLastLoadOrSave) {
  LineHistory history;
  history.add("a");
  history.add("a");
  history.add("");
  history.add("b");
  EXPECT_EQ(history.unsaved(), 2U);
  history.markSaved();
  history.add("c");
  EXPECT_EQ(history.unsaved(), 1U);
  history.setBound(0);
  EXPECT_EQ(history.unsaved(), 0U) << "entries the bound dropped are not appended";
}

TEST(LineHistory, ALoadPutsTheFileBeforeTheUnsavedEntries) {
  LineHistory history;
  history.add("typed before");
  history.replaceSaved({"one", "two"});
  EXPECT_EQ(entries(history), (std::vector<std::string>{"one", "two", "typed before"}));
  EXPECT_EQ(history.unsaved(), 1U);

  // An unsaved entry equal to the file's newest is that one already.
  history.replaceSaved({"x", "typed before"});
  EXPECT_EQ(entries(history), (std::vector<std::string>{"x", "typed before"}));
  EXPECT_EQ(history.unsaved(), 0U);

  history.setBound(2);
  history.add("new");
  history.replaceSaved({"p", "q", "r"});
  EXPECT_EQ(entries(history), (std::vector<std::string>{"r", "new"}));
}

TEST(LineHistory, ClearForgetsTheUnsavedEntriesToo) {
  LineHistory history;
  history.add("a");
  history.clear();
  EXPECT_EQ(history.size(), 0U);
  EXPECT_EQ(history.unsaved(), 0U);
}

}  // namespace
