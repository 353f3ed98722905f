// Line reads at a terminal through the line editor: the terminal reads raw
// while the editor shows the line, and gets its settings back afterwards on
// every path (see raw_mode.hpp). Internal to the library.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace cmdcode::platform::tty {

// Given back when the terminal could not be put in raw mode: the caller
// reads the line in the terminal's own line mode.
inline constexpr std::int32_t kNotEdited = -3;

// A read whose line is shown as typed, not a secret one.
inline constexpr int kNotSecret = -1;

// True when the environment names a terminal that takes escape sequences
// (TERM set, and not "dumb").
bool terminalTakesSequences();

// Reads one line from terminal `input`, echoing to `output` (the same
// terminal), where `prompt` stands before the cursor. Delivers at most
// `capacity` bytes of the line and then CR and LF as far as they fit, as the
// terminal's line mode does; kEndOfInput for Ctrl+D on an empty line or a
// terminal that has gone; kNotEdited as above. With a `secretMask` of 0 to
// 255 the read is a secret one, shown as that mask (LineEditor::keepSecret).
std::int32_t readEditedLine(int input, int output, std::string_view prompt, char* buffer,
                            std::int32_t capacity, int secretMask = kNotSecret);

// The number of lines kept for recall from now on.
void setHistoryBound(std::size_t bound);

}  // namespace cmdcode::platform::tty
