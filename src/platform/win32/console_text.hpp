// Text between the library's UTF-8 and a console's UTF-16 cells, whatever
// the console's code pages are. Internal to the library.
#pragma once

#include <string>
#include <string_view>

#include "platform/win32/native.hpp"

namespace cmdcode::platform {

// Writes `text` to console `output`; a byte that starts no character shows
// as U+FFFD. False when the console did not take it all.
bool writeUtf8(HANDLE output, std::string_view text);

// What the cells of the cursor's row hold before the cursor, as UTF-8.
std::string textBeforeCursor(HANDLE output);

}  // namespace cmdcode::platform
