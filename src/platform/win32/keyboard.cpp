// The runtime's _getch reads the console keyboard itself (CONIN$), in raw
// mode and without echo, so it waits for a real key even when standard
// input is redirected, and it returns an extended key as two codes.
//
// For its wait _getch sets the console's input mode to 0 and puts the old
// mode back when a key comes. Ctrl+Break, closing the console window, a
// logoff or a shutdown end the process inside that wait, and so does exit()
// on another thread; the console, which the shell that started the program
// shares, would keep mode 0: no echo and no line editing. While _getch
// waits, a console control handler and an exit hook put the mode back first.
#include <conio.h>

#include <atomic>
#include <cstdlib>

#include "platform/platform.hpp"
#include "platform/win32/key_wait.hpp"
#include "platform/win32/native.hpp"

namespace cmdcode::platform {
namespace {

// The console input, opened once and kept, as _getch keeps its own: the
// handler may still use it after a wait has ended.
HANDLE keyboardInput() {
  static const HANDLE kInput =
      CreateFileA("CONIN$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                  nullptr, OPEN_EXISTING, 0, nullptr);
  return kInput;
}

// The mode before the wait: written while `waiting` is false, read only by
// whoever takes `waiting`.
DWORD modeBefore = 0;
std::atomic<bool> waiting{false};

void restoreMode() {
  if (waiting.exchange(false)) {
    SetConsoleMode(keyboardInput(), modeBefore);
  }
}

void restoreAtExit() { restoreMode(); }

// The exit hook and the control handler stand ready for as long as it lives.
class ModeGuard {
 public:
  ModeGuard() {
    const HANDLE input = keyboardInput();
    if (input == INVALID_HANDLE_VALUE || GetConsoleMode(input, &modeBefore) == FALSE) {
      return;
    }
    static const bool kExitHookRegistered = std::atexit(restoreAtExit) == 0;
    (void)kExitHookRegistered;
    waiting = true;
    handlerAdded_ = SetConsoleCtrlHandler(restoreKeyWaitMode, TRUE) != 0;
  }
  ~ModeGuard() {
    if (handlerAdded_) {
      SetConsoleCtrlHandler(restoreKeyWaitMode, FALSE);
    }
    // _getch has put the mode back itself.
    waiting = false;
  }
  ModeGuard(const ModeGuard&) = delete;
  ModeGuard& operator=(const ModeGuard&) = delete;

 private:
  bool handlerAdded_ = false;
};

}  // namespace

// Runs on a thread of its own.
BOOL WINAPI restoreKeyWaitMode(DWORD) {
  restoreMode();
  return FALSE;
}

int waitForKey() {
  const ModeGuard guard;
  return _getch();
}

}  // namespace cmdcode::platform
