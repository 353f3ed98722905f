// The console's code pages while the program runs: UTF-8 for its input and
// its output, as text is on every other platform. Internal to the library.
#pragma once

namespace cmdcode::platform {

// Keeps the console's code pages and sets both to UTF-8; nothing without a
// console.
void useUtf8CodePages();
// Puts back the code pages kept, when there were any.
void restoreCodePages();

}  // namespace cmdcode::platform
