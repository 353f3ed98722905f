// Facts about terminals for the POSIX console, screen and keyboard code.
// Internal to the library.
#pragma once

#include "platform/posix/descriptor.hpp"

namespace cmdcode::platform::tty {

bool isTerminal(int fd);

// The terminal's size in character cells; false when the descriptor is no
// terminal or the terminal does not know its size (a pseudo-terminal nobody
// has sized reports 0 x 0).
bool windowSize(int fd, int& rows, int& columns);

// Whether the process is in the terminal's foreground process group. A job
// in the background that writes to its terminal writes into what the
// foreground job is showing, or is stopped (a hang) under `stty tostop`.
bool inForeground(int terminalFd);

}  // namespace cmdcode::platform::tty
