// What a secret read shows of its line: nothing, or one mask character for
// each character typed, with the cursor among them where it stands among
// the characters; and the wiping of what held the secret. Internal to the
// library.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace cmdcode::editing {

// The mask a secret read is given when it is not a printable ASCII
// character (a control would show as two cells, a byte beyond ASCII as '?').
inline constexpr char kFallbackMask = '*';

struct HiddenLine {
  std::string text;
  std::size_t cursor = 0;  // bytes of text before the cursor
};

// `line`, the cursor `cursor` bytes in, as shown with `mask` (0: nothing).
HiddenLine hideLine(std::string_view line, std::size_t cursor, char mask);

// Overwrites every byte `text` holds room for, then empties it, so that the
// memory it lets go of no longer holds what it held.
void wipe(std::string& text);

}  // namespace cmdcode::editing
