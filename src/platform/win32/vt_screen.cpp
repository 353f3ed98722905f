/*
 * Hands the editor's bytes, as UTF-8, to a console that carries out the sequences itself, and
 * takes the row width from the screen buffer.
 */
#include "platform/win32/console_screens.hpp"
#include "platform/win32/console_text.hpp"

namespace cmdcode::platform {

int consoleColumns(HANDLE output) {
  CONSOLE_SCREEN_BUFFER_INFO info{};
  return GetConsoleScreenBufferInfo(output, &info) != FALSE ? info.dwSize.X : 0;
}

void VirtualTerminalScreen::write(std::string_view bytes) { writeUtf8(output_, bytes); }

}  // namespace cmdcode::platform
