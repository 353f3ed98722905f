// The clipboard used from several threads of one process: each holds it in
// turn, a thread never takes over or lets go of another thread's hold, and
// every text read is one that a thread set. Meant to run under
// ThreadSanitizer as well (the tsan preset).
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "clipboard_session.hpp"  // the platform's own, from unit/<platform>/
#include "cmdcode/clipboard.hpp"
#include "platform/platform.hpp"
#include "unit/writer_texts.hpp"

namespace {

using namespace cmdcode;

class ClipboardThreads : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(session_.ready()); }

  ClipboardSession session_;
};

constexpr int kThreads = 8;
constexpr int kRounds = 300;
const WriterTexts kTexts(kThreads, 1100);
constexpr std::int32_t kCopyCount = 15;

TEST_F(ClipboardThreads, EveryTextReadIsOneThatWasSet) {
  std::atomic<int> strangeReads{0};
  std::atomic<int> setsDone{0};
  std::atomic<int> reads{0};
  std::vector<std::thread> threads;
  for (int thread = 0; thread < kThreads; ++thread) {
    threads.emplace_back([&, thread] {
      const std::string text = kTexts.of(thread);
      const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
      for (int round = 0; round < kRounds && std::chrono::steady_clock::now() < deadline;) {
        // A clipboard that another thread holds fails at once, as one that
        // another process holds does: try again.
        if (clipboardSetText(text.data(), static_cast<std::int32_t>(text.size()))) {
          ++round;
          ++setsDone;
        }
        std::string read;
        if (clipboardGetText(read)) {
          ++reads;
          if (!kTexts.isOne(read)) {
            ++strangeReads;
          }
        }
        char copy[kCopyCount + 1];
        if (clipboardCopyText(copy, kCopyCount) > 0 && !kTexts.isOne(copy, kCopyCount)) {
          ++strangeReads;
        }
      }
    });
  }
  for (auto& thread : threads) {
    thread.join();
  }
  EXPECT_EQ(setsDone.load(), kThreads * kRounds);
  EXPECT_GT(reads.load(), 0);
  EXPECT_EQ(strangeReads.load(), 0);
  std::string last;
  EXPECT_TRUE(clipboardGetText(last));
  EXPECT_TRUE(kTexts.isOne(last));
}

// Runs `step` on a thread of its own and waits for it.
template <typename Step>
auto onOtherThread(Step step) {
  decltype(step()) result{};
  std::thread([&] { result = step(); }).join();
  return result;
}

TEST_F(ClipboardThreads, AHoldBelongsToTheThreadThatOpened) {
  ASSERT_TRUE(clipboardSetText("before", 6));
  ASSERT_TRUE(platform::openClipboard());

  // Another thread can neither open it, nor use it, nor close it for us.
  EXPECT_FALSE(onOtherThread([] {
    const bool opened = platform::openClipboard();
    platform::closeClipboard();  // lets go of a hold it should not have had
    return opened;
  }));
  EXPECT_FALSE(onOtherThread([] { return clipboardSetText("other", 5); }));
  EXPECT_FALSE(onOtherThread([] { return clipboardClear(); }));
  onOtherThread([] {
    platform::closeClipboard();  // without an open: nothing happens
    return true;
  });
  EXPECT_FALSE(onOtherThread([] { return clipboardSetText("other", 5); }));

  // The holder itself goes on.
  platform::emptyClipboard();
  EXPECT_TRUE(platform::putClipboardText("mine", 4));
  platform::closeClipboard();
  std::string text;
  EXPECT_TRUE(clipboardGetText(text));
  EXPECT_EQ(text, "mine");

  // Once let go, another thread gets it.
  EXPECT_TRUE(onOtherThread([] { return clipboardSetText("theirs", 6); }));
  EXPECT_TRUE(clipboardGetText(text));
  EXPECT_EQ(text, "theirs");
}

TEST_F(ClipboardThreads, ACloseWithoutAnOpenDoesNothing) {
  platform::closeClipboard();
  platform::closeClipboard();
  std::string text;
  EXPECT_TRUE(clipboardSetText("still works", 11));
  EXPECT_TRUE(clipboardGetText(text));
  EXPECT_EQ(text, "still works");
}

}  // namespace
