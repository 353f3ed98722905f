// The clipboard operations over the file store, in a private runtime folder
// of each test: text in and out, the copy's counts, a clipboard held by
// another process, other processes reading and writing it, and the folder
// rules that keep other users out, processes writing and reading at once,
// and a store on a read-only mount.
#include "cmdcode/clipboard.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/posix/clipboard/store.hpp"
#include "unit/posix/helper_process.hpp"
#include "unit/writer_texts.hpp"

namespace {

using namespace cmdcode;
namespace fs = std::filesystem;

// Sets an environment variable for one test and puts it back afterwards.
class ScopedVariable {
 public:
  explicit ScopedVariable(const char* name) : name_(name) {
    const char* value = std::getenv(name);
    if (value != nullptr) {
      saved_ = value;
    }
  }
  ~ScopedVariable() {
    if (saved_) {
      ::setenv(name_, saved_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

  void set(const std::string& value) { ::setenv(name_, value.c_str(), 1); }
  void unset() { ::unsetenv(name_); }

 private:
  const char* name_;
  std::optional<std::string> saved_;
};

std::string makePrivateFolder() {
  char pattern[] = "/tmp/cmdcode-clipboard-test-XXXXXX";
  return ::mkdtemp(pattern) != nullptr ? pattern : "";
}

class Clipboard : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = makePrivateFolder();
    ASSERT_FALSE(root_.empty());
    backend_.set("file");
    runtime_.set(root_);
  }
  void TearDown() override { fs::remove_all(root_); }

  // What clipboardGetText gives, or "(none)" when it gives false.
  static std::string textOnClipboard() {
    std::string text;
    return clipboardGetText(text) ? text : "(none)";
  }

  // Neither a text nor a copy is had, and the caller's buffers are left
  // exactly as they were: no terminator is written.
  static void expectNoTextHandedOut() {
    std::string result = "untouched";
    EXPECT_FALSE(clipboardGetText(result));
    EXPECT_EQ(result, "untouched");
    char destination[8];
    std::memset(destination, '#', sizeof destination);
    EXPECT_EQ(clipboardCopyText(destination, 5), 0);
    EXPECT_EQ(std::string_view(destination, sizeof destination), "########");
  }

  std::string root_;
  ScopedVariable backend_{"CMDCODE_CLIPBOARD"};
  ScopedVariable runtime_{"XDG_RUNTIME_DIR"};
  ScopedVariable temporary_{"TMPDIR"};
};

TEST_F(Clipboard, SetTextPutsExactlyTheTextBeforeTheFirstNul) {
  const struct {
    const char* name;
    std::string bytes;
    std::int32_t length;
    std::string expected;
  } cases[] = {
      {"plain", "hello", 5, "hello"},
      {"length 0", "hello", 0, ""},
      {"terminator within the length", std::string("12\0", 3), 3, "12"},
      {"NUL in the middle", std::string("ab\0cd", 5), 5, "ab"},
      {"only length bytes are taken", "abcdef", 3, "abc"},
      {"bytes from 0x80 and line ends", "\xe9t\xe9\r\n\t x\xff", 9, "\xe9t\xe9\r\n\t x\xff"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A longer text first, so that a shorter one must replace it whole.
    ASSERT_TRUE(clipboardSetText("a much longer previous text", 27));
    EXPECT_TRUE(clipboardSetText(c.bytes.data(), c.length));
    EXPECT_EQ(textOnClipboard(), c.expected);
  }
}

// The file keeps the text and its terminator and nothing of a longer text
// before it, whether the next text is shorter, as long, or longer: within
// the first page a shorter text is followed by NULs up to the old end (one
// write), beyond it the file is cut.
TEST_F(Clipboard, TheFileHoldsTheLastTextAndItsTerminatorAlone) {
  const std::string file = root_ + "/cmdcode/clipboard.txt";
  const std::string pageLong(5000, 'p');
  for (const std::string& text :
       {std::string("a much longer previous text"), std::string("short"), std::string("equal"),
        std::string("longer text"), std::string(), pageLong, std::string("after a page")}) {
    SCOPED_TRACE(text.substr(0, 20));
    ASSERT_TRUE(clipboardSetText(text.data(), static_cast<std::int32_t>(text.size())));
    std::FILE* stream = std::fopen(file.c_str(), "rb");
    ASSERT_NE(stream, nullptr);
    std::string bytes(8192, '#');
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), stream));
    std::fclose(stream);
    ASSERT_GT(bytes.size(), text.size());
    EXPECT_EQ(bytes.substr(0, text.size() + 1), text + '\0');
    EXPECT_EQ(bytes.find_first_not_of('\0', text.size()), std::string::npos);
    EXPECT_LE(bytes.size(), std::max<std::size_t>(text.size() + 1, 4096));
  }
}

// The writer keeps the file open between texts: a file removed or replaced
// meanwhile by another holder is opened anew, so that each text still reaches
// the file under its name.
TEST_F(Clipboard, EachTextReachesTheFileUnderItsName) {
  const std::string file = root_ + "/cmdcode/clipboard.txt";
  const auto onFile = [&file] {
    std::FILE* stream = std::fopen(file.c_str(), "rb");
    if (stream == nullptr) {
      return std::string("(no file)");
    }
    char bytes[64];
    const std::size_t got = std::fread(bytes, 1, sizeof bytes, stream);
    std::fclose(stream);
    return std::string(bytes, ::strnlen(bytes, got));
  };
  ASSERT_TRUE(clipboardSetText("first", 5));
  ASSERT_EQ(onFile(), "first");
  ASSERT_TRUE(clipboardClear());  // the file goes
  ASSERT_TRUE(clipboardSetText("second", 6));
  EXPECT_EQ(onFile(), "second");
  // Replaced by another writer: a fresh file renamed over it.
  const std::string fresh = file + ".fresh";
  {
    std::FILE* stream = std::fopen(fresh.c_str(), "wb");
    ASSERT_NE(stream, nullptr);
    std::fputs("other", stream);
    std::fclose(stream);
  }
  ASSERT_EQ(std::rename(fresh.c_str(), file.c_str()), 0);
  ASSERT_TRUE(clipboardSetText("third", 5));
  EXPECT_EQ(onFile(), "third");
  ASSERT_EQ(::unlink(file.c_str()), 0);
  ASSERT_TRUE(clipboardSetText("fourth", 6));
  EXPECT_EQ(onFile(), "fourth");
}

TEST_F(Clipboard, SetTextOfBytesThatCannotBeReadFailsAndLeavesItEmpty) {
  const struct {
    const char* name;
    const char* text;
    std::int32_t length;
  } cases[] = {
      {"no text", nullptr, 4},
      {"negative length", "abc", -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(clipboardSetText("before", 6));
    EXPECT_FALSE(clipboardSetText(c.text, c.length));
    EXPECT_EQ(textOnClipboard(), "(none)");
  }
  EXPECT_TRUE(clipboardSetText(nullptr, 0));
  EXPECT_EQ(textOnClipboard(), "");
}

TEST_F(Clipboard, CopyTextFollowsCopyTextCounts) {
  ASSERT_TRUE(clipboardSetText("hello", 5));
  const struct {
    std::int32_t count;
    const char* expected;
    std::int32_t result;
  } cases[] = {
      {3, "hel", 3}, {5, "hello", 5}, {6, "hello", 6}, {10, "hello", 6}, {0, "", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.count);
    char destination[16];
    std::memset(destination, '#', sizeof destination);
    EXPECT_EQ(clipboardCopyText(destination, c.count), c.result);
    EXPECT_STREQ(destination, c.expected);
    // Nothing is written past the count + 1 bytes the caller provides.
    EXPECT_EQ(std::string_view(destination + c.count + 1, sizeof destination - c.count - 1),
              std::string(sizeof destination - c.count - 1, '#'));
  }
}

TEST_F(Clipboard, WithoutTextNothingIsHandedOutOrWritten) {
  const struct {
    const char* name;
    bool setFirst;
  } cases[] = {{"never set", false}, {"cleared", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.setFirst) {
      ASSERT_TRUE(clipboardSetText("text", 4));
      ASSERT_TRUE(clipboardClear());
    }
    expectNoTextHandedOut();
  }
}

TEST_F(Clipboard, HeldByAnotherProcessEveryOperationFailsAndTheTextStays) {
  ASSERT_TRUE(clipboardSetText("kept", 4));
  HelperProcess holder("clipboard_holder");
  ASSERT_TRUE(holder.started());
  ASSERT_EQ(holder.readLine(), "held\n");

  EXPECT_FALSE(clipboardSetText("other", 5));
  EXPECT_FALSE(clipboardClear());
  expectNoTextHandedOut();

  holder.closeInput();
  EXPECT_EQ(holder.wait(), 0);
  EXPECT_EQ(textOnClipboard(), "kept");
}

TEST_F(Clipboard, AHolderCannotTakeItTwice) {
  HelperProcess first("clipboard_holder");
  ASSERT_EQ(first.readLine(), "held\n");
  HelperProcess second("clipboard_holder");
  second.closeInput();  // so that it ends even if it wrongly got hold
  EXPECT_EQ(second.readAll(), "");
  EXPECT_EQ(second.wait(), 1);
}

TEST_F(Clipboard, OtherProcessesShareTheText) {
  ASSERT_TRUE(clipboardSetText("set here\nread there", 19));
  {
    HelperProcess reader("clipboard_get");
    EXPECT_EQ(reader.readAll(), "set here\nread there");
    EXPECT_EQ(reader.wait(), 0);
  }
  {
    HelperProcess writer("clipboard_set");
    writer.write(std::string_view("set there\0ignored", 17));
    writer.closeInput();
    EXPECT_EQ(writer.wait(), 0);
    EXPECT_EQ(textOnClipboard(), "set there");
  }
  ASSERT_TRUE(clipboardClear());
  HelperProcess reader("clipboard_get");
  EXPECT_EQ(reader.readAll(), "");
  EXPECT_EQ(reader.wait(), 1);
}

TEST_F(Clipboard, CreatesItsFolderAndFilesForTheUserAlone) {
  const mode_t saved = ::umask(0);  // no help from the umask
  const bool set = clipboardSetText("secret", 6);
  ::umask(saved);
  ASSERT_TRUE(set);
  const fs::path folder = root_ + "/cmdcode";
  ASSERT_TRUE(fs::is_directory(fs::symlink_status(folder)));
  EXPECT_EQ(fs::status(folder).permissions(), fs::perms::owner_all);
  int files = 0;
  for (const auto& entry : fs::directory_iterator(folder)) {
    SCOPED_TRACE(entry.path().string());
    EXPECT_TRUE(entry.is_regular_file() && !entry.is_symlink());
    EXPECT_EQ(entry.status().permissions(), fs::perms::owner_read | fs::perms::owner_write);
    ++files;
  }
  EXPECT_GT(files, 0);
}

TEST_F(Clipboard, RefusesAFolderOthersCouldHaveTouched) {
  const struct {
    const char* name;
    bool needsRoot;
    void (*prepare)(const fs::path& folder, const fs::path& elsewhere);
    const char* why;  // as clipboardFailure says it
  } cases[] = {
      {"symbolic link to a private folder", false,
       [](const fs::path& folder, const fs::path& elsewhere) {
         fs::create_directory(elsewhere);
         fs::permissions(elsewhere, fs::perms::owner_all);
         fs::create_directory_symlink(elsewhere, folder);
       },
       "it is a symbolic link"},
      {"writable by the group", false,
       [](const fs::path& folder, const fs::path&) {
         fs::create_directory(folder);
         fs::permissions(folder, fs::perms::owner_all | fs::perms::group_all);
       },
       "its group may write to it"},
      {"writable by others", false,
       [](const fs::path& folder, const fs::path&) {
         fs::create_directory(folder);
         fs::permissions(folder,
                         fs::perms::owner_all | fs::perms::others_write | fs::perms::others_exec);
       },
       "other users may write to it"},
      {"not a folder", false,
       [](const fs::path& folder, const fs::path&) { fs::create_symlink("/dev/null", folder); },
       "it is a symbolic link"},
      {"someone else's", true,
       [](const fs::path& folder, const fs::path&) {
         fs::create_directory(folder);
         fs::permissions(folder, fs::perms::owner_all);
         ASSERT_EQ(::chown(folder.c_str(), 12345, 12345), 0);
       },
       "it belongs to another user"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.needsRoot && ::geteuid() != 0) {
      continue;  // only root can give a folder away
    }
    const std::string runtime = makePrivateFolder();
    ASSERT_FALSE(runtime.empty());
    runtime_.set(runtime);
    const fs::path elsewhere = runtime + "/elsewhere";
    c.prepare(runtime + "/cmdcode", elsewhere);

    EXPECT_FALSE(clipboardSetText("secret", 6));
    // One line that names the folder, why it was refused and what to do.
    const std::string failure = clipboardFailure();
    EXPECT_EQ(failure, "the clipboard folder " + runtime + "/cmdcode is refused: " + c.why +
                           " (remove it, or set XDG_RUNTIME_DIR to a folder of your own)");
    EXPECT_FALSE(clipboardClear());
    expectNoTextHandedOut();
    if (fs::exists(elsewhere)) {
      EXPECT_TRUE(fs::is_empty(elsewhere));
    }
    fs::remove_all(runtime);
  }
}

// The folder is kept open for the whole process; a clean-up that removes it
// meanwhile must not leave the process writing where nobody reads.
TEST_F(Clipboard, AFolderRemovedMeanwhileIsMadeAgain) {
  const fs::path folder = root_ + "/cmdcode";
  ASSERT_TRUE(clipboardSetText("before", 6));

  // Another process makes it anew and sets a text there: this one reads it.
  fs::remove_all(folder);
  {
    HelperProcess writer("clipboard_set");
    writer.write("theirs");
    writer.closeInput();
    ASSERT_EQ(writer.wait(), 0);
  }
  EXPECT_EQ(textOnClipboard(), "theirs");

  // Removed again, this one sets first: another process reads it, and the
  // lock in the new folder excludes that process again.
  fs::remove_all(folder);
  EXPECT_TRUE(clipboardSetText("mine", 4));
  EXPECT_EQ(fs::status(folder).permissions(), fs::perms::owner_all);
  HelperProcess reader("clipboard_get");
  EXPECT_EQ(reader.readAll(), "mine");
  EXPECT_EQ(reader.wait(), 0);
  HelperProcess holder("clipboard_holder");
  ASSERT_EQ(holder.readLine(), "held\n");
  EXPECT_FALSE(clipboardSetText("while held", 10));
}

TEST_F(Clipboard, WithoutAUsableRuntimeFolderUsesTheTemporaryFolder) {
  const std::string temporary = root_ + "/tmp";
  fs::create_directory(temporary);
  temporary_.set(temporary);
  const std::string shared = root_ + "/shared";
  fs::create_directory(shared);
  fs::permissions(shared, fs::perms::owner_all | fs::perms::group_all);
  const struct {
    const char* name;
    std::optional<std::string> runtime;
  } cases[] = {
      {"not set", std::nullopt},         {"empty", ""},
      {"missing", root_ + "/missing"},   {"relative", "relative"},
      {"writable by the group", shared},
  };
  const fs::path folder = temporary + "/cmdcode-" + std::to_string(::geteuid());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(folder);
    if (c.runtime) {
      runtime_.set(*c.runtime);
    } else {
      runtime_.unset();
    }
    EXPECT_TRUE(clipboardSetText(c.name, static_cast<std::int32_t>(std::strlen(c.name))));
    EXPECT_EQ(textOnClipboard(), c.name);
    EXPECT_EQ(fs::status(folder).permissions(), fs::perms::owner_all);
    EXPECT_FALSE(fs::exists(shared + "/cmdcode"));
  }
}

constexpr int kWriters = 16;
constexpr int kReaders = 16;
constexpr int kRounds = 100;
constexpr auto kPatience = std::chrono::seconds(60);

const WriterTexts kTexts(kWriters, 700);

// A set that finds the clipboard held fails at once: a writer tries again
// until each of its sets has gone through.
int writeRounds(int writer) {
  const std::string text = kTexts.of(writer);
  const auto deadline = std::chrono::steady_clock::now() + kPatience;
  for (int round = 0; round < kRounds; ++round) {
    while (!clipboardSetText(text.data(), static_cast<std::int32_t>(text.size()))) {
      if (std::chrono::steady_clock::now() > deadline) {
        return 2;
      }
      std::this_thread::yield();
    }
  }
  return 0;
}

// Reads until `writersDone` ends. Exit status 1 at the first text that no
// writer set: a mix of two, or a piece of one.
int readWhileWriting(int writersDone) {
  const auto deadline = std::chrono::steady_clock::now() + kPatience;
  pollfd done{writersDone, POLLIN, 0};
  while (::poll(&done, 1, 0) == 0) {
    std::string text;
    if (clipboardGetText(text) && text != "first" && !kTexts.isOne(text)) {
      return 1;
    }
    if (std::chrono::steady_clock::now() > deadline) {
      return 2;
    }
    // A pause between reads leaves the writers the processor on a busy
    // machine; the reads still fall among the writes.
    std::this_thread::sleep_for(std::chrono::microseconds(100));
  }
  return 0;
}

// Runs `work(argument)` in a child process, whose exit status it gives.
pid_t startChild(int (*work)(int), int argument, int closeInChild) {
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(closeInChild);
    ::_exit(work(argument));
  }
  return child;
}

int exitStatus(pid_t child) {
  int status = 0;
  if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) {
    return -1;
  }
  return WEXITSTATUS(status);
}

TEST_F(Clipboard, ProcessesWritingAndReadingAtOnceSeeOnlyWholeTexts) {
  // Used here first, so that the children start from a process that has the
  // clipboard's folder open.
  ASSERT_TRUE(clipboardSetText("first", 5));
  int writersDone[2];
  ASSERT_EQ(::pipe(writersDone), 0);
  std::vector<pid_t> writers;
  std::vector<pid_t> readers;
  writers.reserve(kWriters);
  readers.reserve(kReaders);
  for (int i = 0; i < kReaders; ++i) {
    readers.push_back(startChild(readWhileWriting, writersDone[0], writersDone[1]));
  }
  for (int i = 0; i < kWriters; ++i) {
    writers.push_back(startChild(writeRounds, i, writersDone[1]));
  }
  ::close(writersDone[0]);
  for (pid_t child : writers) {
    EXPECT_EQ(exitStatus(child), 0) << "a writer could not set its text";
  }
  ::close(writersDone[1]);
  for (pid_t child : readers) {
    EXPECT_EQ(exitStatus(child), 0) << "a reader saw a text nobody set";
  }
  const std::string last = textOnClipboard();
  EXPECT_TRUE(kTexts.isOne(last)) << last.substr(0, 40);
}

TEST_F(Clipboard, AStoreOnAReadOnlyMountStillGivesItsText) {
  const struct {
    const char* name;
    bool withLockFile;
  } cases[] = {{"lock file there", true}, {"no lock file", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A folder of its own each time: the library keeps the one it opened.
    const std::string mount = root_ + "/" + (c.withLockFile ? "1" : "0");
    fs::create_directory(mount);
    if (::mount("cmdcode-test", mount.c_str(), "tmpfs", 0, "mode=0700") != 0) {
      GTEST_SKIP() << "mounting needs privileges this run lacks";
    }
    runtime_.set(mount);
    // Set by another process, so that this one keeps nothing open there,
    // which would stop the remount.
    {
      HelperProcess setter("clipboard_set");
      setter.write("kept here");
      setter.closeInput();
      ASSERT_EQ(setter.wait(), 0);
    }
    if (!c.withLockFile) {
      fs::remove(mount + "/cmdcode/clipboard.lock");
    }
    ASSERT_EQ(::mount(nullptr, mount.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0);
    HelperProcess reader("clipboard_get");
    EXPECT_EQ(reader.readAll(), "kept here");
    EXPECT_EQ(reader.wait(), 0);
    HelperProcess writer("clipboard_set");
    writer.write("other");
    writer.closeInput();
    EXPECT_EQ(writer.wait(), 1);
    ::umount2(mount.c_str(), MNT_DETACH);
    fs::remove(mount);
  }
}

// Runs `work` in a child process and gives its exit status, or -1 when it
// has not ended within ten seconds (it is then killed): a clipboard call
// that waits on something planted in the folder fails the test instead of
// hanging it.
int statusWithin10Seconds(int (*work)()) {
  const pid_t child = ::fork();
  if (child == 0) {
    ::_exit(work());
  }
  for (int waited = 0; waited < 1000; ++waited) {
    int status = 0;
    if (::waitpid(child, &status, WNOHANG) == child) {
      return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    ::poll(nullptr, 0, 10);
  }
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  return -1;
}

// The store's text file is a regular file of the folder or nothing: whatever
// else stands under its name (put there by a program of the same user) is
// refused, never followed, written through or waited on.
TEST_F(Clipboard, WhatIsNotARegularFileAtTheTextFileIsRefused) {
  const fs::path folder = root_ + "/cmdcode";
  const fs::path textFile = folder / "clipboard.txt";
  const fs::path target = root_ + "/target";
  ASSERT_TRUE(clipboardClear());  // makes the folder
  const struct {
    const char* name;
    void (*plant)(const fs::path& textFile, const fs::path& target);
    bool withReader;  // a FIFO with a reader takes writes without waiting
    const char* why;
  } cases[] = {
      {"symbolic link",
       [](const fs::path& textFile, const fs::path& target) {
         std::FILE* file = std::fopen(target.c_str(), "w");
         std::fputs("kept", file);
         std::fclose(file);
         fs::create_symlink(target, textFile);
       },
       false,
       "the clipboard file clipboard.txt is a symbolic link: remove it from the clipboard "
       "folder"},
      {"FIFO nobody reads",
       [](const fs::path& textFile, const fs::path&) {
         ASSERT_EQ(::mkfifo(textFile.c_str(), 0600), 0);
       },
       false,
       "the clipboard file clipboard.txt is not a regular file: remove it from the "
       "clipboard folder"},
      {"FIFO with a reader",
       [](const fs::path& textFile, const fs::path&) {
         ASSERT_EQ(::mkfifo(textFile.c_str(), 0600), 0);
       },
       true,
       "the clipboard file clipboard.txt is not a regular file: remove it from the "
       "clipboard folder"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.plant(textFile, target);
    const int reader =
        c.withReader ? ::open(textFile.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC) : -1;
    static const char* expectedWhy;
    expectedWhy = c.why;
    // 0: refused, with the reason; 1: taken; 2: refused for another reason.
    const int status = statusWithin10Seconds([] {
      if (clipboardSetText("planted", 7)) {
        return 1;
      }
      return clipboardFailure() == expectedWhy ? 0 : 2;
    });
    EXPECT_EQ(status, 0) << "-1: the set waited on it; 1: it was written through";
    EXPECT_EQ(statusWithin10Seconds([] { return textOnClipboard() == "(none)" ? 0 : 1; }), 0);
    if (reader >= 0) {
      char bytes[16];
      EXPECT_LE(::read(reader, bytes, sizeof bytes), 0) << "the text went into the FIFO";
      ::close(reader);
    }
    if (fs::exists(target)) {
      std::FILE* file = std::fopen(target.c_str(), "r");
      char kept[16] = {};
      EXPECT_NE(std::fgets(kept, sizeof kept, file), nullptr);
      std::fclose(file);
      EXPECT_STREQ(kept, "kept") << "the link's target was written";
    }
    fs::remove(textFile);
    fs::remove(target);
  }
}

// A text file larger than any text set is refused rather than read whole.
TEST_F(Clipboard, AReadTakesNoMoreThanTheStoreLimit) {
  ASSERT_TRUE(clipboardSetText("small", 5));
  const fs::path textFile = root_ + "/cmdcode/clipboard.txt";
  {
    std::FILE* file = std::fopen(textFile.c_str(), "w");
    ASSERT_NE(file, nullptr);
    const std::string chunk(1 << 20, 'a');
    for (std::size_t written = 0; written <= platform::kStoreLimit; written += chunk.size()) {
      ASSERT_EQ(std::fwrite(chunk.data(), 1, chunk.size(), file), chunk.size());
    }
    std::fclose(file);
  }
  std::string text = "untouched";
  EXPECT_FALSE(clipboardGetText(text));
  EXPECT_EQ(text, "untouched");
  EXPECT_EQ(clipboardFailure(), "the clipboard file clipboard.txt holds more than 64 MiB of text");
  // Exactly at the limit it is still a text.
  fs::resize_file(textFile, platform::kStoreLimit);
  EXPECT_TRUE(clipboardGetText(text));
  EXPECT_EQ(text.size(), platform::kStoreLimit);
}

}  // namespace
