// Line reads at a console through the line editor, over the console's key
// events. Internal to the library.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/win32/native.hpp"

namespace cmdcode::platform {

// Given back when the console input gives no key events: the caller reads
// the line in the console's own line mode.
inline constexpr std::int32_t kNotEdited = -3;

// Reads one line from console `input`, drawing it on the console that
// standard output is, or on the process's console when standard output
// goes elsewhere. Delivers at most `capacity` bytes of the line (UTF-8) and
// then CR and LF as far as they fit, as the console's line mode does;
// kEndOfInput for a line of Ctrl+Z alone; kNotEdited as above. With a
// `secretMask` of 0 to 255 the read is a secret one, shown as that mask
// (LineEditor::keepSecret).
inline constexpr int kNotSecret = -1;
std::int32_t readEditedLine(HANDLE input, char* buffer, std::int32_t capacity,
                            int secretMask = kNotSecret);

// The number of lines kept for recall from now on.
void setHistoryBound(std::size_t bound);

}  // namespace cmdcode::platform
