// Screen control and the pause prompt. The cursor, attribute and window
// requests go to this console's output; the title, the clearing and the
// pause act on the process's console whichever object they are called on.
// At a terminal each request comes after the text written before it, which
// is flushed first.
#include <cstdint>
#include <cstdio>

#include "cmdcode/console.hpp"
#include "platform/platform.hpp"

namespace cmdcode {
namespace {

constexpr const char* kPausePrompt = "Appuyez sur une touche pour continuer...";

// Console coordinates are signed 16-bit: only the low 16 bits of an argument
// count, so 65536 + 3 is column 3 and 65535 is -1.
std::int16_t coordinate(int value) {
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(value));
}

}  // namespace

bool Console::setCursor(int x, int y) noexcept {
  flushAtConsole();
  return platform::setCursorPosition(outputHandle_, coordinate(x), coordinate(y));
}

bool Console::setAttribute(int attribute) noexcept {
  flushAtConsole();
  const bool taken =
      platform::setTextAttribute(outputHandle_, static_cast<std::uint16_t>(attribute));
  coloursChanged_ = coloursChanged_ || taken;
  return taken;
}

bool Console::resetColours() noexcept {
  flushAtConsole();
  const bool taken = platform::resetTextAttribute(outputHandle_);
  coloursChanged_ = coloursChanged_ && !taken;
  return taken;
}

// The arguments come as the horizontal pair, then the vertical pair; the
// platform takes the rectangle's own order.
bool Console::setWindow(int left, int right, int top, int bottom) noexcept {
  flushAtConsole();
  return platform::setWindowRect(outputHandle_, coordinate(left), coordinate(top),
                                 coordinate(right), coordinate(bottom));
}

bool Console::setTitle(const char* title) {
  flushAtConsole();
  return title != nullptr && platform::setTitle(title);
}

bool Console::clearScreen() noexcept {
  flushAtConsole();
  platform::clearScreen();
  return true;
}

// The prompt, and what this console wrote before, are shown before the wait.
bool Console::pause(bool show) noexcept {
  if (show) {
    console.write(kPausePrompt);
  }
  console.flush();
  flush();
  std::fflush(stdout);
  platform::waitForKey();
  return true;
}

bool Console::beep() noexcept {
  write(bell);
  return true;
}

}  // namespace cmdcode
