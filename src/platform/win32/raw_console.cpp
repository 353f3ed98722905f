#include "platform/win32/raw_console.hpp"

#include <atomic>
#include <cstdlib>

namespace cmdcode::platform {
namespace {

// Virtual-terminal input would turn keys into bytes; key events are wanted.
constexpr DWORD kLineInput = ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT | ENABLE_VIRTUAL_TERMINAL_INPUT;

// What the handler and the exit hook need, written while `raw` is false.
HANDLE rawInput = nullptr;
HANDLE rawOutput = nullptr;
DWORD inputModeBefore = 0;
DWORD outputModeBefore = 0;
DWORD inputModeRaw = 0;
DWORD outputModeRaw = 0;
std::atomic<bool> raw{false};

HANDLE interruptEvent() {
  static const HANDLE kEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  return kEvent;
}

void restoreModes() {
  if (raw.exchange(false)) {
    SetConsoleMode(rawInput, inputModeBefore);
    SetConsoleMode(rawOutput, outputModeBefore);
  }
}

void restoreAtExit() { restoreModes(); }

// Runs on a thread of its own, before the program's handlers (the newest
// runs first): the modes come back in case the event ends the process, and
// the event goes on to the program's handlers and the default one, which
// decide, as for any console program, whether it does.
BOOL WINAPI onControlEvent(DWORD event) {
  restoreModes();
  if (event == CTRL_C_EVENT) {
    SetEvent(interruptEvent());
  }
  return FALSE;
}

// Whether the console carries the sequences out rather than only taking the
// mode: Wine 8 takes it and then writes ESC into the cells. Tried once, on
// a screen buffer of its own that is never shown: an erase to the end of
// the row leaves the cursor where it was; written as text it moves it.
bool consoleCarriesOutSequences() {
  const HANDLE scratch =
      CreateConsoleScreenBuffer(GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                nullptr, CONSOLE_TEXTMODE_BUFFER, nullptr);
  if (scratch == INVALID_HANDLE_VALUE) {
    return false;
  }
  CONSOLE_SCREEN_BUFFER_INFO after{};
  DWORD written = 0;
  const bool carried =
      SetConsoleMode(scratch, ENABLE_PROCESSED_OUTPUT | ENABLE_VIRTUAL_TERMINAL_PROCESSING) !=
          FALSE &&
      WriteConsoleW(scratch, L"\x1b[K", 3, &written, nullptr) != FALSE &&
      GetConsoleScreenBufferInfo(scratch, &after) != FALSE && after.dwCursorPosition.X == 0;
  CloseHandle(scratch);
  return carried;
}

bool carriesOutSequences() {
  static const bool kCarried = consoleCarriesOutSequences();
  return kCarried;
}

}  // namespace

RawConsole::RawConsole(HANDLE input, HANDLE output) {
  if (GetConsoleMode(input, &inputModeBefore) == FALSE ||
      GetConsoleMode(output, &outputModeBefore) == FALSE) {
    return;
  }
  static const bool kExitHookRegistered = std::atexit(restoreAtExit) == 0;
  (void)kExitHookRegistered;
  rawInput = input;
  rawOutput = output;
  // Ctrl+C stays as the program had it: with processed input, the console
  // sends CTRL_C_EVENT itself.
  inputModeRaw = (inputModeBefore & ~kLineInput) | ENABLE_WINDOW_INPUT;
  if (SetConsoleMode(input, inputModeRaw) == FALSE) {
    return;
  }
  outputModeRaw = outputModeBefore | ENABLE_PROCESSED_OUTPUT;
  sequences_ = carriesOutSequences() &&
               SetConsoleMode(output, outputModeRaw | ENABLE_VIRTUAL_TERMINAL_PROCESSING) != FALSE;
  if (sequences_) {
    outputModeRaw |= ENABLE_VIRTUAL_TERMINAL_PROCESSING;
  }
  SetConsoleMode(output, outputModeRaw);
  ResetEvent(interruptEvent());
  raw = true;
  active_ = true;
  handlerAdded_ = SetConsoleCtrlHandler(onControlEvent, TRUE) != FALSE;
}

RawConsole::~RawConsole() {
  if (handlerAdded_) {
    SetConsoleCtrlHandler(onControlEvent, FALSE);
  }
  restoreModes();
}

HANDLE RawConsole::interrupted() { return interruptEvent(); }

void RawConsole::resume() const {
  if (!active_ || raw) {
    return;
  }
  SetConsoleMode(rawInput, inputModeRaw);
  SetConsoleMode(rawOutput, outputModeRaw);
  raw = true;
}

}  // namespace cmdcode::platform
