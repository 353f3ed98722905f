#include "platform/win32/code_pages.hpp"

#include "platform/win32/native.hpp"

namespace cmdcode::platform {
namespace {

// Those the console had before; 0 when none were read (no console).
UINT keptInput = 0;
UINT keptOutput = 0;

}  // namespace

// The console is shared with the shell that started the program, which
// gets its own code pages back at the program's end.
void useUtf8CodePages() {
  keptInput = GetConsoleCP();
  keptOutput = GetConsoleOutputCP();
  if (keptInput != 0) {
    SetConsoleCP(CP_UTF8);
  }
  if (keptOutput != 0) {
    SetConsoleOutputCP(CP_UTF8);
  }
}

void restoreCodePages() {
  if (keptInput != 0) {
    SetConsoleCP(keptInput);
  }
  if (keptOutput != 0) {
    SetConsoleOutputCP(keptOutput);
  }
}

}  // namespace cmdcode::platform
