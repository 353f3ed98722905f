// The console's history calls reach the one history that every line read
// recalls from, and its file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cmdcode/console.hpp"
#include "editing/line_history.hpp"
#include "editing/line_session.hpp"
#include "unit/editing/history_folder.hpp"

namespace {

using cmdcode::console;
using Lines = std::vector<std::string>;

// The console and its history are shared by every test, so each one starts with an empty history
// and leaves it empty, with the size put back to the 50 that the first test expects to find.
class ConsoleHistory : public testing::Test {
 protected:
  void SetUp() override { console.clearHistory(); }
  void TearDown() override {
    console.clearHistory();
    console.setHistorySize(50);
  }
};

TEST_F(ConsoleHistory, AddsReadsCountsAndClearsTheSessionsHistory) {
  EXPECT_EQ(console.historySize(), 50);
  console.addHistory("one");
  // Adding "one" twice in a row leaves a single entry, as the next check expects.
  console.addHistory("one");
  console.addHistory("two");
  EXPECT_EQ(console.history(), (Lines{"one", "two"}));
  EXPECT_EQ(cmdcode::editing::lineSession().history.size(), 2U) << "the reads' own history";
  // Shrinking the size from 2 entries to 1 drops one of them, so the count follows the new size at
  // once.
  console.setHistorySize(1);
  EXPECT_EQ(console.historySize(), 1);
  EXPECT_EQ(console.historyCount(), 1);
  console.clearHistory();
  EXPECT_EQ(console.historyCount(), 0);
}

TEST_F(ConsoleHistory, CutsAnEntryLongerThanAnyLineReadAtACharacter) {
  // "é" is two bytes: the second would cross the limit.
  const std::string start(cmdcode::editing::LineHistory::kEntryLimit - 1, 'x');
  console.addHistory(start + "\xC3\xA9 and more");
  // The cut falls before the whole character, never after its first byte, so only the kEntryLimit
  // - 1 letters remain.
  EXPECT_EQ(console.history(), Lines{start});
}

TEST_F(ConsoleHistory, SavesLoadsAndSaysWhyALoadFailed) {
  cmdcode::test::HistoryFolder folder;
  const std::string file = folder.path("history");
  console.addHistory("saved");
  ASSERT_TRUE(console.saveHistory(file)) << console.historyFailure();
  console.clearHistory();
  ASSERT_TRUE(console.loadHistory(file)) << console.historyFailure();
  EXPECT_EQ(console.history(), Lines{"saved"});

  // A failed load must name the reason (here one mentioning a directory) and leave the history
  // loaded before it untouched.
  EXPECT_FALSE(console.loadHistory(folder.path("")));
  EXPECT_NE(console.historyFailure().find("directory"), std::string::npos)
      << console.historyFailure();
  EXPECT_EQ(console.history(), Lines{"saved"});
}

}  // namespace
