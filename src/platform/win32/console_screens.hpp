// Where the line editor draws in a console. A console that takes
// virtual-terminal sequences (ENABLE_VIRTUAL_TERMINAL_PROCESSING) is given
// the editor's bytes as they are; another one has them carried out with the
// console's own functions. Internal to the library.
#pragma once

#include <string>
#include <string_view>

#include "editing/screen_sink.hpp"
#include "platform/win32/native.hpp"

namespace cmdcode::platform {

// The width of the console's rows, where a line wraps; 0 when unknown.
int consoleColumns(HANDLE output);

class VirtualTerminalScreen final : public editing::ScreenSink {
 public:
  explicit VirtualTerminalScreen(HANDLE output) : output_(output) {}
  void write(std::string_view bytes) override;
  int columns() override { return consoleColumns(output_); }

 private:
  HANDLE output_;
};

// Carries out the sequences the editor writes (the cursor moved by CUU, CUD,
// CUF, CUB, CHA and CUP; the row or the screen erased by EL and ED; colours
// by SGR) with SetConsoleCursorPosition, FillConsoleOutputCharacterW and
// SetConsoleTextAttribute, and writes the text between them. Other
// sequences do nothing.
class ConsoleApiScreen final : public editing::ScreenSink {
 public:
  explicit ConsoleApiScreen(HANDLE output);
  void write(std::string_view bytes) override;
  int columns() override { return consoleColumns(output_); }

 private:
  void perform(char final, std::string_view parameters);
  void moveCursor(int dx, int dy, bool fromWindowTop = false);
  void erase(char final, int how);
  void setColours(std::string_view parameters);

  HANDLE output_;
  WORD defaultAttribute_ = 0;
  std::string pending_;  // a sequence cut at the end of a write
};

}  // namespace cmdcode::platform
