// An edited read at a pseudo-terminal leaves the calling thread as it found
// it: the read watches for changes of size only while it waits, and a
// thread that had SIGWINCH blocked for reasons of its own still has it
// blocked afterwards.
#include "platform/posix/terminal/line_reader.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/posix/descriptor.hpp"

namespace {

using cmdcode::platform::Descriptor;
using cmdcode::platform::tty::readEditedLine;

struct Pty {
  Descriptor master{::posix_openpt(O_RDWR | O_NOCTTY)};
  Descriptor slave;
  Pty() {
    if (master.valid() && ::grantpt(master.get()) == 0 && ::unlockpt(master.get()) == 0) {
      slave.reset(::open(::ptsname(master.get()), O_RDWR | O_NOCTTY));
    }
  }
};

bool windowChangeBlocked() {
  sigset_t now;
  pthread_sigmask(SIG_BLOCK, nullptr, &now);
  return sigismember(&now, SIGWINCH) == 1;
}

void blockWindowChange(bool blocked) {
  sigset_t windowOnly;
  sigemptyset(&windowOnly);
  sigaddset(&windowOnly, SIGWINCH);
  pthread_sigmask(blocked ? SIG_BLOCK : SIG_UNBLOCK, &windowOnly, nullptr);
}

class LineReaderSignalMask : public ::testing::TestWithParam<bool> {
 protected:
  void TearDown() override { blockWindowChange(wasBlocked_); }
  void SetUp() override { wasBlocked_ = windowChangeBlocked(); }

 private:
  bool wasBlocked_ = false;
};

TEST_P(LineReaderSignalMask, IsAsTheCallerHadIt) {
  const bool blocked = GetParam();
  Pty pty;
  ASSERT_TRUE(pty.slave.valid());
  blockWindowChange(blocked);
  const std::string typed = "ok\r";
  ASSERT_EQ(::write(pty.master.get(), typed.data(), typed.size()),
            static_cast<ssize_t>(typed.size()));

  char line[16];
  const std::int32_t count =
      readEditedLine(pty.slave.get(), pty.slave.get(), "> ", line, sizeof line);

  EXPECT_EQ(std::string(line, count > 0 ? count : 0), "ok\r\n");
  EXPECT_EQ(windowChangeBlocked(), blocked);
}

INSTANTIATE_TEST_SUITE_P(Blocked, LineReaderSignalMask, ::testing::Bool());

}  // namespace
