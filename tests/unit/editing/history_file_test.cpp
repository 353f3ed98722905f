// Loading and saving the history: what a save writes and a load gives back,
// the merge of two programs' lines, and the files that are refused without
// losing what was in memory or on disk.
#include "editing/history_file.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "editing/line_history.hpp"
#include "history_folder.hpp"
#include "unit/row_names.hpp"

namespace {

using cmdcode::editing::LineHistory;
using cmdcode::editing::loadHistoryFile;
using cmdcode::editing::saveHistoryFile;
using cmdcode::test::HistoryFolder;
using Lines = std::vector<std::string>;

// Copies the entries in index order, so a history can be compared as one vector.
Lines entries(const LineHistory& history) {
  Lines all;
  for (std::size_t i = 0; i < history.size(); ++i) {
    all.push_back(history.at(i));
  }
  return all;
}

// The bound is set before the adds; the default of 1000 exceeds every line count these tests add.
LineHistory holding(const Lines& lines, std::size_t bound = 1000) {
  LineHistory history;
  history.setBound(bound);
  for (const std::string& line : lines) {
    history.add(line);
  }
  return history;
}

class HistoryFile : public testing::Test {
 protected:
  bool load(LineHistory& history) { return loadHistoryFile(history, file_, failure_); }
  bool save(LineHistory& history) { return saveHistoryFile(history, file_, failure_); }

  HistoryFolder folder_;
  // Declared after folder_, so it is initialised once the folder exists.
  std::string file_ = folder_.path("history");
  std::string failure_;
};

TEST_F(HistoryFile, ASaveIsLoadedBackWhole) {
  LineHistory saved = holding({"ls -l", "echo 'two\nlines'", "C:\\tmp", "caf\xC3\xA9"});
  ASSERT_TRUE(save(saved)) << failure_;
  // A save escapes a newline as \n and a backslash as \\, and writes UTF-8 bytes as they are, one
  // entry per line.
  EXPECT_EQ(folder_.read("history"), "ls -l\necho 'two\\nlines'\nC:\\\\tmp\ncaf\xC3\xA9\n");

  LineHistory loaded = holding({});
  ASSERT_TRUE(load(loaded)) << failure_;
  EXPECT_EQ(entries(loaded), entries(saved));
  // Entries read from the file do not count as lines still to append.
  EXPECT_EQ(loaded.unsaved(), 0U);
}

TEST_F(HistoryFile, AMissingFileLoadsAsAnEmptyOne) {
  LineHistory history = holding({"typed"});
  ASSERT_TRUE(load(history)) << failure_;
  EXPECT_EQ(entries(history), Lines{"typed"});
  // Loading a missing file creates none.
  EXPECT_FALSE(std::filesystem::exists(folder_.native("history")));
}

// Two programs that ran at once, each having loaded the file at its start,
// save one after the other: the file keeps both runs' lines, and a save with
// nothing new appends nothing again.
TEST_F(HistoryFile, TwoSessionsSavingInTurnKeepBothRunsLines) {
  folder_.write("history", "old\n");
  LineHistory first = holding({});
  LineHistory second = holding({});
  ASSERT_TRUE(load(first));
  ASSERT_TRUE(load(second));
  first.add("first 1");
  second.add("second 1");
  first.add("first 2");
  ASSERT_TRUE(save(first)) << failure_;
  // second appends only "second 1" after first's two lines; both loaded the file when it held
  // "old" alone.
  ASSERT_TRUE(save(second)) << failure_;
  // first has nothing new since its last save, so this save must leave the file unchanged.
  ASSERT_TRUE(save(first)) << failure_;
  second.add("second 2");
  ASSERT_TRUE(save(second)) << failure_;
  EXPECT_EQ(folder_.read("history"), "old\nfirst 1\nfirst 2\nsecond 1\nsecond 2\n");
  // first never sees second's lines in memory, though they are on disk.
  EXPECT_EQ(entries(first), (Lines{"old", "first 1", "first 2"})) << "memory stays this run's";
}

// The file holds a, b and c, memory c, d and e: with the shared c kept once and a bound of 3, only
// the newest c, d, e remain; a load bounded to 2 keeps d and e.
TEST_F(HistoryFile, ASaveKeepsTheNewestWithinTheBoundAndDuplicatesOnce) {
  folder_.write("history", "a\nb\nc\n");
  LineHistory history = holding({"c", "d", "e"}, 3);
  ASSERT_TRUE(save(history)) << failure_;
  EXPECT_EQ(folder_.read("history"), "c\nd\ne\n");

  LineHistory small = holding({}, 2);
  ASSERT_TRUE(load(small));
  EXPECT_EQ(entries(small), (Lines{"d", "e"}));
}

// Threads that save one file at once, each with a history of its own, take
// the lock as two programs do: every line of each is kept.
TEST_F(HistoryFile, SavesAtOnceLoseNoLine) {
  // 4 threads times 20 distinct lines makes 80, so a load of exactly 80 shows no line was dropped.
  constexpr int kThreads = 4, kSaves = 20;
  std::vector<std::thread> savers;
  // Each thread writes only its own slot, so the messages need no lock.
  std::vector<std::string> failures(kThreads);
  for (int t = 0; t < kThreads; ++t) {
    savers.emplace_back([&, t] {
      LineHistory history = holding({});
      for (int i = 0; i < kSaves; ++i) {
        history.add("thread " + std::to_string(t) + " line " + std::to_string(i));
        // Stops at the first failure so its message stays in the slot.
        if (!saveHistoryFile(history, file_, failures[t])) {
          return;
        }
      }
    });
  }
  for (std::thread& saver : savers) {
    saver.join();
  }
  for (const std::string& failure : failures) {
    EXPECT_EQ(failure, "");
  }
  LineHistory all = holding({});
  ASSERT_TRUE(load(all)) << failure_;
  EXPECT_EQ(all.size(), static_cast<std::size_t>(kThreads * kSaves));
}

// size is the exact byte count of the file, and cause is text the refusal must hold.
struct BadFile {
  const char* name;
  // Makes the file at the path; a directory when `bytes` is null.
  const char* bytes;
  std::size_t size;
  const char* cause;
};

class RefusedHistoryFile : public testing::TestWithParam<BadFile> {
 protected:
  void SetUp() override {
    const BadFile& row = GetParam();
    if (row.bytes == nullptr) {
      std::filesystem::create_directory(folder_.native("history"));
    } else if (row.size > 1000) {
      std::string line(row.size, row.bytes[0]);
      folder_.write("history", line);
    } else {
      // Built from a length, so the string holds exactly size bytes.
      folder_.write("history", std::string(row.bytes, row.size));
    }
  }

  HistoryFolder folder_;
  std::string file_ = folder_.path("history");
};

TEST_P(RefusedHistoryFile, ChangesNothingInMemoryNorOnDisk) {
  const BadFile& row = GetParam();
  // The large file is known by its size and time alone: reading it whole
  // would take most of the test's time.
  const std::string before = row.bytes == nullptr || row.size > 1000 ? "" : folder_.read("history");
  // The time is checked again at the end to show neither load nor save touched the file.
  const auto written = std::filesystem::last_write_time(folder_.native("history"));
  LineHistory history = holding({"kept 1", "kept 2"});

  std::string failure;
  EXPECT_FALSE(loadHistoryFile(history, file_, failure));
  EXPECT_EQ(entries(history), (Lines{"kept 1", "kept 2"}));
  EXPECT_NE(failure.find("the history cannot be loaded from \"" + file_ + "\""), std::string::npos)
      << failure;
  EXPECT_NE(failure.find(row.cause), std::string::npos) << failure;

  failure.clear();
  EXPECT_FALSE(saveHistoryFile(history, file_, failure));
  EXPECT_NE(failure.find(row.cause), std::string::npos) << failure;
  // Both kept lines still count as unsaved after the refused save.
  EXPECT_EQ(history.unsaved(), 2U) << "a failed save leaves the lines to append";
  if (row.bytes == nullptr) {
    EXPECT_TRUE(std::filesystem::is_directory(folder_.native("history")));
  } else {
    EXPECT_EQ(std::filesystem::file_size(folder_.native("history")), row.size);
    EXPECT_EQ(row.size > 1000 ? "" : folder_.read("history"), before);
  }
  EXPECT_EQ(std::filesystem::last_write_time(folder_.native("history")), written);
}

// The literals are split after \x7f so that "ELF" is not read as more hex digits;
// "ok\n\x7fELF\x02\x01\n" is 10 bytes and "ok\ncaf\xE9\n" is 8.
INSTANTIATE_TEST_SUITE_P(
    Table, RefusedHistoryFile,
    testing::Values(BadFile{"binary",
                            "ok\n\x7f"
                            "ELF\x02\x01\n",
                            10, "line 2 holds the control byte 0x7F"},
                    BadFile{"not UTF-8", "ok\ncaf\xE9\n", 8,
                            "line 2 holds the byte 0xE9, which is not UTF-8"},
                    BadFile{"100 MB one line", "x", 100'000'000, "line 1 is longer than any entry"},
                    BadFile{"directory", nullptr, 0, "directory"}),
    cmdcode::test::RowNames{[](const BadFile& row) { return std::string(row.name); }});

TEST(HistoryFileFailure, NamesThePathWithItsControlBytesEscapedAndWhatToDo) {
  HistoryFolder folder;
  LineHistory history = holding({"a"});
  std::string failure;
  // The folder named here does not exist, so the save must fail and name a path holding the byte
  // 0x01.
  const std::string path = folder.path("no\x01such") + "/history";
  EXPECT_FALSE(saveHistoryFile(history, path, failure));
  EXPECT_EQ(failure.find('\x01'), std::string::npos) << failure;
  EXPECT_NE(failure.find("no\\x01such"), std::string::npos) << failure;
  // The message gives the cause, then "; " and what to do.
  EXPECT_NE(failure.find("; "), std::string::npos) << "a mend follows the cause: " << failure;
}

}  // namespace
