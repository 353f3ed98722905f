// Empties the clipboard with clipboardClear; exit status 1 when that gives
// false.
#include "cmdcode/clipboard.hpp"

int main() { return cmdcode::clipboardClear() ? 0 : 1; }
