// The console's input mode during a key wait, and after the control events
// that end a process inside it.
#include <chrono>
#include <thread>

#include "platform/win32/key_wait.hpp"
#include "unit/win32/console_fixture.hpp"

namespace cmdcode::platform::testing {
namespace {

DWORD modeOf(HANDLE input) {
  DWORD mode = 0xFFFFFFFF;
  GetConsoleMode(input, &mode);
  return mode;
}

// Polls until `holds` or ten seconds have passed.
template <typename Condition>
bool eventually(Condition holds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!holds()) {
    if (std::chrono::steady_clock::now() > deadline) {
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

// Wine 8 refuses GenerateConsoleCtrlEvent for a console on a terminal
// (ERROR_INVALID_HANDLE), so the handler is called as the system would call
// it, on a thread of its own; that it is registered is seen from
// SetConsoleCtrlHandler, which refuses to remove a handler that is not.
TEST_F(Win32ConsoleTest, CtrlBreakDuringKeyWaitPutsTheModeBackAndPassesTheEventOn) {
  const HANDLE console = native(input());
  constexpr DWORD kLineMode = ENABLE_PROCESSED_INPUT | ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT;
  ASSERT_TRUE(SetConsoleMode(console, kLineMode));

  int key = -1;
  std::thread waiter([&key] { key = waitForKey(); });
  const bool waitTookModeZero = eventually([&] { return modeOf(console) == 0; });
  EXPECT_TRUE(waitTookModeZero) << "the wait never set mode 0";

  if (waitTookModeZero) {
    EXPECT_TRUE(SetConsoleCtrlHandler(restoreKeyWaitMode, FALSE)) << "no handler during the wait";
    SetConsoleCtrlHandler(restoreKeyWaitMode, TRUE);
    BOOL handled = TRUE;
    std::thread([&handled] { handled = restoreKeyWaitMode(CTRL_BREAK_EVENT); }).join();
    EXPECT_FALSE(handled);
    EXPECT_EQ(modeOf(console), kLineMode);
  }

  // The wait itself goes on, and ends on a key as ever.
  type("k");
  waiter.join();
  EXPECT_EQ(key, 'k');
  EXPECT_EQ(modeOf(console), kLineMode);
  EXPECT_FALSE(SetConsoleCtrlHandler(restoreKeyWaitMode, FALSE)) << "handler left after the wait";
}

}  // namespace
}  // namespace cmdcode::platform::testing
