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
// mode: Wine 8 takes it and then writes ESC into the cells. An erase to the
// end of the row leaves the cursor where it is; written as text it moves
// the cursor, and the cells it took are blanked again.
bool carriesOutSequences(HANDLE output) {
  CONSOLE_SCREEN_BUFFER_INFO before{};
  CONSOLE_SCREEN_BUFFER_INFO after{};
  DWORD written = 0;
  if (GetConsoleScreenBufferInfo(output, &before) == FALSE ||
      WriteConsoleW(output, L"\x1b[K", 3, &written, nullptr) == FALSE ||
      GetConsoleScreenBufferInfo(output, &after) == FALSE) {
    return false;
  }
  const COORD was = before.dwCursorPosition;
  const COORD now = after.dwCursorPosition;
  if (was.X == now.X && was.Y == now.Y) {
    return true;
  }
  FillConsoleOutputCharacterW(output, L' ', written, was, &written);
  SetConsoleCursorPosition(output, was);
  return false;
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
  sequences_ =
      SetConsoleMode(output, outputModeRaw | ENABLE_VIRTUAL_TERMINAL_PROCESSING) != FALSE &&
      carriesOutSequences(output);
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

HANDLE RawConsole::interrupted() const { return interruptEvent(); }

void RawConsole::resume() {
  if (!active_ || raw) {
    return;
  }
  SetConsoleMode(rawInput, inputModeRaw);
  SetConsoleMode(rawOutput, outputModeRaw);
  raw = true;
}

}  // namespace cmdcode::platform
