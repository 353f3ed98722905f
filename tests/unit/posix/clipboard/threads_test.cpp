// A thread's hold on the clipboard keeps other processes out as well, since
// the lock file's lock is one for the whole process.
#include <gtest/gtest.h>

#include <thread>

#include "platform/platform.hpp"
#include "unit/posix/clipboard_session.hpp"
#include "unit/posix/helper_process.hpp"

namespace {

using namespace cmdcode;

TEST(ClipboardThreadHold, KeepsOtherProcessesOutUntilThatThreadLetsGo) {
  ClipboardSession session;
  ASSERT_TRUE(session.ready());
  ASSERT_TRUE(platform::openClipboard());
  std::thread([] { platform::closeClipboard(); }).join();  // not its hold
  {
    HelperProcess holder("clipboard_holder");
    holder.closeInput();
    EXPECT_EQ(holder.wait(), 1);
  }
  platform::closeClipboard();
  HelperProcess holder("clipboard_holder");
  EXPECT_EQ(holder.readLine(), "held\n");
}

}  // namespace
