#include "editing/hidden_line.hpp"

#include "editing/char_boundaries.hpp"

namespace cmdcode::editing {

HiddenLine hideLine(std::string_view line, std::size_t cursor, char mask) {
  if (mask == 0) {
    return {};
  }
  if (mask < 0x20 || mask > 0x7E) {
    mask = kFallbackMask;
  }
  HiddenLine hidden;
  for (std::size_t at = 0; at < line.size(); at = nextBoundary(line, at)) {
    if (at < cursor) {
      ++hidden.cursor;
    }
    hidden.text += mask;
  }
  return hidden;
}

void wipe(std::string& text) {
  text.resize(text.capacity());
  // Through a volatile pointer: stores to memory about to be freed are
  // otherwise dropped by the optimiser.
  volatile char* const bytes = text.data();
  for (std::size_t i = 0; i < text.size(); ++i) {
    bytes[i] = '\0';
  }
  text.clear();
}

}  // namespace cmdcode::editing
