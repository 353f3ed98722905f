// The owner's transfers against readers of the test's own at the other ends
// of real pipes: readers that take their time, readers that go away and
// readers that take nothing.
#include "platform/posix/clipboard/wayland/pipe_transfers.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/resource.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using cmdcode::platform::Clock;
using cmdcode::platform::wayland::kOpenTransfersLimit;
using cmdcode::platform::wayland::kTransferIdle;
using cmdcode::platform::wayland::PipeTransfers;

// The read end, non-blocking, of a pipe whose write end goes to a transfer.
class Reader {
 public:
  Reader(PipeTransfers& transfers, const std::string& text)
      : Reader(transfers, std::make_shared<const std::string>(text)) {}
  Reader(PipeTransfers& transfers, std::shared_ptr<const std::string> text) {
    int ends[2];
    EXPECT_EQ(::pipe2(ends, O_CLOEXEC), 0);
    readEnd_ = ends[0];
    ::fcntl(readEnd_, F_SETFL, O_NONBLOCK);
    transfers.start(ends[1], std::move(text));
  }
  ~Reader() { close(); }
  Reader(const Reader&) = delete;
  Reader& operator=(const Reader&) = delete;

  // Takes up to `most` bytes of what has come; false once the writer has
  // closed its end and all has been taken.
  bool take(std::size_t most) {
    char buffer[4096];
    const ssize_t got = ::read(readEnd_, buffer, std::min(most, sizeof buffer));
    if (got > 0) {
      received_.append(buffer, static_cast<std::size_t>(got));
    }
    return got != 0;
  }
  const std::string& received() const { return received_; }
  void close() {
    if (readEnd_ >= 0) {
      ::close(readEnd_);
      readEnd_ = -1;
    }
  }

 private:
  int readEnd_ = -1;
  std::string received_;
};

// One turn of the owner's loop, without the wait.
void serveOnce(PipeTransfers& transfers) {
  std::vector<pollfd> watched;
  transfers.watch(watched);
  if (::poll(watched.data(), watched.size(), 0) > 0) {
    transfers.writeReady(watched);
  }
}

TEST(PipeTransfersTest, TextsLargerThanAPipeReachEachReaderWholeAtItsOwnPace) {
  PipeTransfers transfers;
  // Several times what a pipe holds, unlike in each piece.
  std::string large(1 << 20, '\0');
  for (std::size_t at = 0; at < large.size(); ++at) {
    large[at] = static_cast<char>(at * 7 % 251);
  }
  Reader slow(transfers, large);
  Reader fast(transfers, large + "!");
  Reader small(transfers, "small");
  EXPECT_EQ(transfers.size(), 2u);  // the small text went at once

  bool slowOpen = true;
  bool fastOpen = true;
  for (int turn = 0; turn < 100'000 && (slowOpen || fastOpen); ++turn) {
    slowOpen = slow.take(1000);
    fastOpen = fast.take(4096) && fast.take(4096);
    serveOnce(transfers);
  }
  EXPECT_TRUE(small.take(4096));
  EXPECT_FALSE(small.take(4096));
  EXPECT_EQ(small.received(), "small");
  EXPECT_EQ(slow.received(), large);
  EXPECT_EQ(fast.received(), large + "!");
  EXPECT_TRUE(transfers.empty());
}

TEST(PipeTransfersTest, AReaderThatGoesAwayEndsOnlyItsOwnTransfer) {
  // As in the owner: a closed pipe must not end the process.
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  struct sigaction before {};
  ::sigaction(SIGPIPE, &ignore, &before);

  PipeTransfers transfers;
  const std::string large(1 << 20, 'a');
  Reader gone(transfers, large);
  Reader staying(transfers, large);
  ASSERT_EQ(transfers.size(), 2u);
  gone.close();
  serveOnce(transfers);
  EXPECT_EQ(transfers.size(), 1u);
  while (staying.take(4096)) {
    serveOnce(transfers);
  }
  EXPECT_EQ(staying.received(), large);

  ::sigaction(SIGPIPE, &before, nullptr);
}

TEST(PipeTransfersTest, AReaderThatTakesNothingIsGivenUpOnOnceIdle) {
  PipeTransfers transfers;
  const std::string large(1 << 20, 'a');
  Reader idle(transfers, large);
  ASSERT_FALSE(transfers.empty());
  const Clock::time_point started = Clock::now();
  EXPECT_GE(transfers.nextIdle(), started + kTransferIdle - std::chrono::seconds(1));
  // Ten seconds, as promised: a reader that never reads holds its pipe and
  // the text no longer.
  EXPECT_LE(transfers.nextIdle(), started + std::chrono::seconds(10));
  transfers.endIdle(started + std::chrono::seconds(10) + std::chrono::milliseconds(1));
  EXPECT_TRUE(transfers.empty());
}

TEST(PipeTransfersTest, AReaderGivenUpOnHasWhatThePipeHeldThenItsEnd) {
  PipeTransfers transfers;
  const std::string large(1 << 20, 'a');
  Reader idle(transfers, large);
  ASSERT_FALSE(transfers.empty());

  transfers.endIdle(transfers.nextIdle() - std::chrono::milliseconds(1));
  EXPECT_FALSE(transfers.empty());
  transfers.endIdle(transfers.nextIdle());
  EXPECT_TRUE(transfers.empty());
  // What the pipe had taken, then its end.
  while (idle.take(4096)) {
  }
  EXPECT_GT(idle.received().size(), 0u);
  EXPECT_LT(idle.received().size(), large.size());
}

// Readers that start a large text and never read fill the owner's
// transfers. A reader past them still gets a text that goes whole at once;
// a larger one is refused with nothing written, so that the length its
// owner announced tells a reader of ours that it had none of it.
TEST(PipeTransfersTest, PastTheLimitOnlyWholeTextsGoAndOthersGetNothing) {
  struct rlimit descriptors {};
  ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &descriptors), 0);
  if (descriptors.rlim_cur < 2 * kOpenTransfersLimit + 64) {
    GTEST_SKIP() << "needs " << 2 * kOpenTransfersLimit + 64 << " descriptors";
  }
  PipeTransfers transfers;
  const auto large = std::make_shared<const std::string>(1 << 20, 'a');
  std::vector<std::unique_ptr<Reader>> stalled;
  for (std::size_t i = 0; i < kOpenTransfersLimit; ++i) {
    stalled.push_back(std::make_unique<Reader>(transfers, large));
  }
  ASSERT_EQ(transfers.size(), kOpenTransfersLimit);

  Reader small(transfers, "1953068401");
  Reader refused(transfers, large);
  EXPECT_EQ(transfers.size(), kOpenTransfersLimit);
  while (small.take(4096)) {
  }
  EXPECT_EQ(small.received(), "1953068401");
  EXPECT_FALSE(refused.take(4096));
  EXPECT_EQ(refused.received(), "");
}

}  // namespace
