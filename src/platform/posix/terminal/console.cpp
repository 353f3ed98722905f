// Console text on POSIX: the standard streams. At a terminal that takes
// escape sequences a line read is served by the line editor; at a dumb one
// the terminal brings its own line editing and echo; pipes and files are
// read a line at a time.
#include <fcntl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "editing/prompt_cells.hpp"
#include "platform/pipe_lines.hpp"
#include "platform/platform.hpp"
#include "platform/posix/descriptor.hpp"
#include "platform/posix/system_calls.hpp"
#include "platform/posix/terminal/line_reader.hpp"
#include "platform/posix/terminal/terminal.hpp"

namespace cmdcode::platform {
namespace {

std::int32_t readBytes(Handle input, char* data, std::int32_t capacity) {
  const ssize_t got = readRetrying(descriptor(input), data, static_cast<std::size_t>(capacity));
  return got >= 0 ? static_cast<std::int32_t>(got) : -1;
}

// A terminal in canonical mode delivers at most one line per read, ended by
// LF; the console convention is CR LF, so the LF becomes CR LF where the
// capacity leaves room for both.
std::int32_t readTerminalLine(int fd, char* buffer, std::int32_t capacity) {
  const ssize_t got = readRetrying(fd, buffer, static_cast<std::size_t>(capacity));
  if (got <= 0) {
    return got == 0 ? kEndOfInput : kReadFailed;
  }
  auto count = static_cast<std::int32_t>(got);
  if (buffer[count - 1] == '\n') {
    buffer[count - 1] = '\r';
    if (count < capacity) {
      buffer[count++] = '\n';
    }
  }
  return count;
}

// What the console has written on the output's current row since its last
// line end: the prompt that a line read shows the line after. A row longer
// than this holds is not known.
class OutputRow {
 public:
  void note(const char* bytes, std::size_t count) {
    const std::string_view written(bytes, count);
    const std::size_t end = written.find_last_of("\r\n");
    std::string_view rest = written;
    if (end != std::string_view::npos) {
      length_ = 0;
      known_ = true;
      rest.remove_prefix(end + 1);
    }
    if (!known_) {
      return;
    }
    if (rest.size() > sizeof text_ - length_) {
      known_ = false;
      return;
    }
    std::copy(rest.begin(), rest.end(), text_ + length_);
    length_ += rest.size();
  }

  std::string_view text() const { return known_ ? std::string_view(text_, length_) : ""; }

 private:
  char text_[256];
  std::size_t length_ = 0;
  bool known_ = true;
};

OutputRow outputRow;

bool sameTerminal(int a, int b) {
  struct stat first {};
  struct stat second {};
  return ::fstat(a, &first) == 0 && ::fstat(b, &second) == 0 && S_ISCHR(first.st_mode) &&
         S_ISCHR(second.st_mode) && first.st_rdev == second.st_rdev;
}

// The terminal `input` is, opened anew for writing: not through /dev/tty,
// which is a device of its own (5,0) whatever terminal it stands for, but by
// the terminal's own name. Invalid when it has none that can be opened.
Descriptor openForEcho(int input) {
  char name[256];
  if (::ttyname_r(input, name, sizeof name) != 0) {
    return Descriptor();
  }
  return Descriptor(::open(name, O_WRONLY | O_NOCTTY | O_CLOEXEC));
}

// The editor echoes to the terminal it reads: through standard output when
// that is the same terminal, else through the terminal opened by its name,
// where the prompt the program wrote to its output is shown first, so that
// the program's output (a file, a pipe) is left as it wrote it.
std::int32_t readEditedLine(int input, char* buffer, std::int32_t capacity, int secretMask) {
  if (sameTerminal(STDOUT_FILENO, input)) {
    return tty::readEditedLine(input, STDOUT_FILENO, outputRow.text(), buffer, capacity,
                               secretMask);
  }
  const Descriptor terminal = openForEcho(input);
  if (!terminal.valid() || !sameTerminal(terminal.get(), input)) {
    return tty::kNotEdited;
  }
  const std::string_view prompt = outputRow.text();
  writeFully(terminal.get(), prompt.data(), prompt.size());
  return tty::readEditedLine(input, terminal.get(), prompt, buffer, capacity, secretMask);
}

// A secret read where the terminal edits the line itself: its echo is off
// for the read, and only the Enter that ends the line is echoed.
std::int32_t readUnechoedLine(int fd, char* buffer, std::int32_t capacity) {
  termios before{};
  if (::tcgetattr(fd, &before) != 0) {
    return kReadFailed;
  }
  termios quiet = before;
  quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
  quiet.c_lflag |= ECHONL;
  if (::tcsetattr(fd, TCSANOW, &quiet) != 0) {
    return kReadFailed;
  }
  const std::int32_t count = readTerminalLine(fd, buffer, capacity);
  ::tcsetattr(fd, TCSANOW, &before);
  return count;
}

// The end of the input echoes nothing, unlike the Enter that ends a line:
// a prompt left on the terminal's current row has its row ended here, so
// that what the terminal shows next (the shell's prompt) starts a line of
// its own. Output to a file or a pipe is left as the program wrote it.
// A row that holds only colour changes has nothing on it to end.
void endPromptRow() {
  constexpr int kNoWrap = 1 << 20;
  if (editing::promptEnd(outputRow.text(), kNoWrap) > 0 && tty::isTerminal(STDOUT_FILENO)) {
    writeAll(standardOutput(), "\n", 1);
  }
}

}  // namespace

// A POSIX process reaches its terminal through the standard streams it was
// given; there is nothing to attach or detach.
void attachConsole() {}
void detachConsole() {}

Handle standardInput() { return STDIN_FILENO; }
Handle standardOutput() { return STDOUT_FILENO; }

bool writeAll(Handle output, const char* bytes, std::int32_t count) {
  if (count <= 0) {
    return true;
  }
  if (descriptor(output) == STDOUT_FILENO) {
    outputRow.note(bytes, static_cast<std::size_t>(count));
  }
  return writeFully(descriptor(output), bytes, static_cast<std::size_t>(count));
}

void discardTypeAhead(Handle input) {
  if (tty::isTerminal(descriptor(input))) {
    ::tcflush(descriptor(input), TCIFLUSH);
  }
}

namespace {

std::int32_t readConsoleLine(Handle input, char* buffer, std::int32_t capacity, int secretMask) {
  if (capacity <= 0) {
    return 0;
  }
  const int fd = descriptor(input);
  if (!tty::isTerminal(fd)) {
    return readPipeLine(input, buffer, capacity, readBytes);
  }
  std::int32_t count = tty::kNotEdited;
  if (tty::terminalTakesSequences()) {
    count = readEditedLine(fd, buffer, capacity, secretMask);
  }
  if (count == tty::kNotEdited) {
    count = secretMask == tty::kNotSecret ? readTerminalLine(fd, buffer, capacity)
                                          : readUnechoedLine(fd, buffer, capacity);
  }
  if (count == kEndOfInput) {
    endPromptRow();
  }
  // The echo of the line's end has begun a new row.
  if (count >= 0) {
    outputRow.note("\n", 1);
  }
  return count;
}

}  // namespace

std::int32_t readLine(Handle input, char* buffer, std::int32_t capacity) {
  return readConsoleLine(input, buffer, capacity, tty::kNotSecret);
}

std::int32_t readSecretLine(Handle input, char* buffer, std::int32_t capacity, char mask) {
  return readConsoleLine(input, buffer, capacity, static_cast<unsigned char>(mask));
}

void setLineHistorySize(std::int32_t entries) {
  tty::setHistoryBound(entries > 0 ? static_cast<std::size_t>(entries) : 0);
}

bool isConsoleHandle(Handle handle) { return tty::isTerminal(descriptor(handle)); }

std::int32_t readStreamLine(Handle input, char* buffer, std::int32_t capacity) {
  if (capacity <= 0) {
    return 0;
  }
  const std::int32_t count = readPipeLine(input, buffer, capacity, readBytes);
  if (count == kEndOfInput) {
    endPromptRow();
  }
  return count;
}

}  // namespace cmdcode::platform
