// What guards the console's input mode during a key wait. Internal to the
// library.
#pragma once

#include "platform/win32/native.hpp"

namespace cmdcode::platform {

// The console control handler that stands ready while a key wait runs: it
// puts back the input mode the wait found and gives FALSE, so that the
// event goes on to the program's handlers and to the default one.
BOOL WINAPI restoreKeyWaitMode(DWORD event);

}  // namespace cmdcode::platform
