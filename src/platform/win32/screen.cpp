// Screen control on Windows: the console's own functions on the output
// handle, and the command interpreter's CLS.
#include <cstdlib>

#include "platform/platform.hpp"
#include "platform/win32/native.hpp"

namespace cmdcode::platform {

bool setCursorPosition(Handle output, std::int16_t x, std::int16_t y) {
  return SetConsoleCursorPosition(native(output), COORD{x, y}) != 0;
}

namespace {

// The attribute the console had before this process first changed it.
bool attributeKept = false;
WORD keptAttribute = 0;

}  // namespace

bool setTextAttribute(Handle output, std::uint16_t attribute) {
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (!attributeKept && GetConsoleScreenBufferInfo(native(output), &info) != FALSE) {
    keptAttribute = info.wAttributes;
    attributeKept = true;
  }
  return SetConsoleTextAttribute(native(output), attribute) != 0;
}

// Nothing to put back when nothing was changed; the answer still says
// whether the output is a console.
bool resetTextAttribute(Handle output) {
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (!attributeKept) {
    return GetConsoleScreenBufferInfo(native(output), &info) != 0;
  }
  return SetConsoleTextAttribute(native(output), keptAttribute) != 0;
}

// A console that takes escape sequences (Windows 10 on, and Wine) shows
// every style as a terminal does; asking for that mode is how to learn it.
StyleSupport styleSupport(Handle output) {
  const HANDLE handle = native(output);
  DWORD mode = 0;
  if (GetConsoleMode(handle, &mode) == FALSE) {
    return StyleSupport::none;
  }
  if ((mode & ENABLE_VIRTUAL_TERMINAL_PROCESSING) != 0 ||
      SetConsoleMode(handle, mode | ENABLE_VIRTUAL_TERMINAL_PROCESSING) != FALSE) {
    return StyleSupport::sequences;
  }
  return StyleSupport::attributes;
}

std::uint16_t originalAttribute(Handle output) {
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (attributeKept) {
    return keptAttribute;
  }
  return GetConsoleScreenBufferInfo(native(output), &info) != FALSE ? info.wAttributes : 0x07;
}

bool setWindowRect(Handle output, std::int16_t left, std::int16_t top, std::int16_t right,
                   std::int16_t bottom) {
  const SMALL_RECT rect{left, top, right, bottom};
  return SetConsoleWindowInfo(native(output), TRUE, &rect) != 0;
}

bool setTitle(const char* title) { return SetConsoleTitleA(title) != 0; }

// The interpreter named by COMSPEC (cmd.exe when unset) clears the console the
// process shares with it, whatever standard output is.
void clearScreen() { std::system("CLS"); }

}  // namespace cmdcode::platform
