/*
 * Thin wrappers over isatty, the TIOCGWINSZ ioctl and tcgetpgrp, each answering false on failure.
 */
#include "platform/posix/terminal/terminal.hpp"

#include <sys/ioctl.h>
#include <unistd.h>

namespace cmdcode::platform::tty {

bool isTerminal(int fd) { return ::isatty(fd) == 1; }

bool windowSize(int fd, int& rows, int& columns) {
  winsize size{};
  // Zero rows or columns fail too; rows and columns stay untouched.
  if (::ioctl(fd, TIOCGWINSZ, &size) != 0 || size.ws_row == 0 || size.ws_col == 0) {
    return false;
  }
  rows = size.ws_row;
  columns = size.ws_col;
  return true;
}

bool inForeground(int terminalFd) { return ::tcgetpgrp(terminalFd) == ::getpgrp(); }

}  // namespace cmdcode::platform::tty
