// Screen control and the pause prompt. The cursor, attribute and window
// requests go to this console's output; the title, the clearing and the
// pause act on the process's console whichever object they are called on.
#include <cstdint>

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

// NOLINTNEXTLINE(readability-make-member-function-const): Console's public API stays
bool Console::setCursor(int x, int y) noexcept {
  return platform::setCursorPosition(outputHandle_, coordinate(x), coordinate(y));
}

bool Console::setAttribute(int attribute) noexcept {
  const bool taken =
      platform::setTextAttribute(outputHandle_, static_cast<std::uint16_t>(attribute));
  coloursChanged_ = coloursChanged_ || taken;
  return taken;
}

bool Console::resetColours() noexcept {
  const bool taken = platform::resetTextAttribute(outputHandle_);
  coloursChanged_ = coloursChanged_ && !taken;
  return taken;
}

// The arguments come as the horizontal pair, then the vertical pair; the
// platform takes the rectangle's own order.
// NOLINTNEXTLINE(readability-make-member-function-const): Console's public API stays
bool Console::setWindow(int left, int right, int top, int bottom) noexcept {
  return platform::setWindowRect(outputHandle_, coordinate(left), coordinate(top),
                                 coordinate(right), coordinate(bottom));
}

// NOLINTNEXTLINE(readability-convert-member-functions-to-static): Console's public API stays
bool Console::setTitle(const char* title) { return title != nullptr && platform::setTitle(title); }

// NOLINTNEXTLINE(readability-convert-member-functions-to-static): Console's public API stays
bool Console::clearScreen() noexcept {
  platform::clearScreen();
  return true;
}

// NOLINTNEXTLINE(readability-convert-member-functions-to-static): Console's public API stays
bool Console::pause(bool show) noexcept {
  if (show) {
    console.write(kPausePrompt);
  }
  platform::waitForKey();
  return true;
}

bool Console::beep() noexcept {
  write(bell);
  return true;
}

}  // namespace cmdcode
