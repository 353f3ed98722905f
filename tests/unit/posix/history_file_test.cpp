// The history file's protections on POSIX systems: who may read it, what is
// refused without waiting, and saves from several processes at once.
#include "editing/history_file.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "editing/line_history.hpp"
#include "helper_process.hpp"
#include "unit/editing/history_folder.hpp"

namespace {

using cmdcode::editing::LineHistory;
using cmdcode::editing::loadHistoryFile;
using cmdcode::editing::saveHistoryFile;
using cmdcode::test::HistoryFolder;

mode_t modeOf(const std::string& path) {
  struct stat status {};
  EXPECT_EQ(::stat(path.c_str(), &status), 0) << path;
  return status.st_mode & 07777;
}

class PosixHistoryFile : public testing::Test {
 protected:
  void SetUp() override { history_.add("line"); }

  HistoryFolder folder_;
  std::string file_ = folder_.path("history");
  LineHistory history_;
  std::string failure_;
};

// Whatever the umask, and whatever mode the file had, only its owner may
// read what was typed; the lock file too.
TEST_F(PosixHistoryFile, IsTheOwnersAloneWhateverTheUmask) {
  for (const mode_t mask : {mode_t{0}, mode_t{022}, mode_t{0277}}) {
    const mode_t before = ::umask(mask);
    folder_.write("history", "old\n");
    ::chmod(file_.c_str(), 0644);
    history_.add("line " + std::to_string(mask));
    const bool saved = saveHistoryFile(history_, file_, failure_);
    ::umask(before);
    ASSERT_TRUE(saved) << failure_;
    EXPECT_EQ(modeOf(file_), 0600U) << "umask " << mask;
    EXPECT_EQ(modeOf(file_ + ".lock") & 077, 0U) << "umask " << mask;
  }
  int others = 0;
  for (const auto& item : std::filesystem::directory_iterator(folder_.native(""))) {
    const std::string name = item.path().filename().string();
    others += name != "history" && name != "history.lock";
  }
  EXPECT_EQ(others, 0) << "no temporary file is left";
}

// A FIFO planted under the name would block a plain open until a writer
// comes: it is refused at once.
TEST_F(PosixHistoryFile, RefusesAFifoWithoutWaiting) {
  ASSERT_EQ(::mkfifo(file_.c_str(), 0600), 0);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(loadHistoryFile(history_, file_, failure_));
  EXPECT_NE(failure_.find("it is a FIFO"), std::string::npos) << failure_;
  EXPECT_FALSE(saveHistoryFile(history_, file_, failure_));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
  EXPECT_EQ(history_.size(), 1U);
}

TEST_F(PosixHistoryFile, RefusesAnotherUsersFile) {
  if (::geteuid() != 0) {
    GTEST_SKIP() << "giving a file to another user takes root";
  }
  folder_.write("history", "planted\n");
  ASSERT_EQ(::chown(file_.c_str(), 65534, 65534), 0);
  EXPECT_FALSE(loadHistoryFile(history_, file_, failure_));
  EXPECT_NE(failure_.find("it belongs to user 65534"), std::string::npos) << failure_;
  EXPECT_FALSE(saveHistoryFile(history_, file_, failure_));
  EXPECT_EQ(folder_.read("history"), "planted\n");
}

TEST_F(PosixHistoryFile, SaysWhenTheFileCannotBeRead) {
  if (::geteuid() == 0) {
    GTEST_SKIP() << "root reads whatever the mode";
  }
  folder_.write("history", "secret\n");
  ::chmod(file_.c_str(), 0);
  EXPECT_FALSE(loadHistoryFile(history_, file_, failure_));
  EXPECT_NE(failure_.find("Permission denied"), std::string::npos) << failure_;
  EXPECT_NE(failure_.find("give yourself the right"), std::string::npos) << failure_;
}

// A link stays a link: the file it points to is the one replaced.
TEST_F(PosixHistoryFile, SavesThroughASymbolicLink) {
  folder_.write("real", "old\n");
  std::filesystem::create_symlink(folder_.native("real"), folder_.native("history"));
  ASSERT_TRUE(saveHistoryFile(history_, file_, failure_)) << failure_;
  EXPECT_TRUE(std::filesystem::is_symlink(folder_.native("history")));
  EXPECT_EQ(folder_.read("real"), "old\nline\n");
}

// Processes that save one file at once, many times each, lose no line.
TEST_F(PosixHistoryFile, ProcessesSavingAtOnceLoseNoLine) {
  constexpr int kProcesses = 4, kSaves = 25;
  std::vector<std::unique_ptr<HelperProcess>> savers;
  for (int p = 0; p < kProcesses; ++p) {
    savers.push_back(std::make_unique<HelperProcess>(
        "history_saver",
        std::vector<std::string>{file_, "process" + std::to_string(p), std::to_string(kSaves)}));
    ASSERT_TRUE(savers.back()->started());
  }
  for (auto& process : savers) {
    EXPECT_EQ(process->readAll(), "");
    EXPECT_EQ(process->wait(), 0);
  }
  LineHistory all;
  all.setBound(1000);
  ASSERT_TRUE(loadHistoryFile(all, file_, failure_)) << failure_;
  std::set<std::string> lines;
  for (std::size_t i = 0; i < all.size(); ++i) {
    lines.insert(all.at(i));
  }
  EXPECT_EQ(lines.size(), static_cast<std::size_t>(kProcesses * kSaves));
  EXPECT_EQ(all.size(), lines.size());
}

}  // namespace
