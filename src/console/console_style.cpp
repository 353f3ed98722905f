// Text styles: an escape sequence that goes out with the text, or on a
// console that takes none the nearest attribute, set after the text before
// it has been handed over. None when the user asked for no colour.
#include "cmdcode/console.hpp"
#include "console/style_sequence.hpp"
#include "platform/platform.hpp"

namespace cmdcode {

bool Console::setStyle(const TextStyle& style) noexcept {
  if (detail::noColourAsked() || !outputIsConsole()) {
    return false;
  }
  switch (platform::styleSupport(outputHandle_)) {
    case platform::StyleSupport::sequences: {
      char sequence[detail::kMaxStyleSequence];
      put(sequence, detail::styleSequence(style, sequence));
      coloursChanged_ = true;
      return true;
    }
    case platform::StyleSupport::attributes: {
      drainOutput();
      const std::uint16_t attribute =
          detail::nearestAttribute(style, platform::originalAttribute(outputHandle_));
      const bool taken = platform::setTextAttribute(outputHandle_, attribute);
      coloursChanged_ = coloursChanged_ || taken;
      return taken;
    }
    case platform::StyleSupport::none:
      break;
  }
  return false;
}

}  // namespace cmdcode
