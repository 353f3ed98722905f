// Console text on Windows. A console's line reads are served by the line
// editor over its key events, or where it gives none by the console's own
// line editing and echo, which deliver each line with CR LF; pipes and files
// are read a line at a time.

#include "platform/pipe_lines.hpp"
#include "platform/platform.hpp"
#include "platform/win32/code_pages.hpp"
#include "platform/win32/console_line_reader.hpp"
#include "platform/win32/native.hpp"

namespace cmdcode::platform {
namespace {

// The line a user ends with Ctrl+Z and Enter: the Windows console's way of
// saying that the input is over.
constexpr char kEndOfInputKey = '\x1a';
constexpr std::int32_t kEndOfInputLine = 3;  // Ctrl+Z, CR, LF

// Reads what the console still holds of a line that did not fit, so that it
// cannot reach a later read. Returns the number of characters dropped.
std::int32_t dropRestOfLine(HANDLE input) {
  std::int32_t dropped = 0;
  char rest[256];
  DWORD got = 0;
  while (ReadConsoleA(input, rest, sizeof rest, &got, nullptr) != FALSE && got > 0) {
    dropped += static_cast<std::int32_t>(got);
    if (rest[got - 1] == '\n') {
      break;
    }
  }
  return dropped;
}

std::int32_t readConsoleLine(HANDLE input, char* buffer, std::int32_t capacity) {
  DWORD got = 0;
  // A line-mode console never delivers an empty read for a line (Enter alone
  // is CR LF): nothing at all means the read was cut short or failed.
  if (ReadConsoleA(input, buffer, static_cast<DWORD>(capacity), &got, nullptr) == FALSE ||
      got == 0) {
    return kEndOfInput;
  }
  const auto count = static_cast<std::int32_t>(got);
  std::int32_t lineLength = count;
  if (buffer[count - 1] != '\n') {
    lineLength += dropRestOfLine(input);
  }
  if (buffer[0] == kEndOfInputKey && lineLength == kEndOfInputLine) {
    return kEndOfInput;
  }
  return count;
}

// The writer closing its end of a pipe (ERROR_BROKEN_PIPE) is the end of the
// input like the end of a file; any other failure is a failed read.
std::int32_t readBytes(Handle input, char* data, std::int32_t capacity) {
  DWORD got = 0;
  if (ReadFile(native(input), data, static_cast<DWORD>(capacity), &got, nullptr) == FALSE) {
    const DWORD error = GetLastError();
    return error == ERROR_BROKEN_PIPE || error == ERROR_HANDLE_EOF ? 0 : -1;
  }
  return static_cast<std::int32_t>(got);
}

}  // namespace

// A process started from a console shares it already; one started without
// (a GUI parent, a detached process) gets a new one. Either way the result
// says nothing the library acts on. Its text is UTF-8 until the detach.
void attachConsole() {
  AllocConsole();
  useUtf8CodePages();
}
void detachConsole() {
  restoreCodePages();
  FreeConsole();
}

Handle standardInput() { return reinterpret_cast<Handle>(GetStdHandle(STD_INPUT_HANDLE)); }
Handle standardOutput() { return reinterpret_cast<Handle>(GetStdHandle(STD_OUTPUT_HANDLE)); }

bool writeAll(Handle output, const char* bytes, std::int32_t count) {
  const HANDLE handle = native(output);
  const bool console = isConsole(handle);
  while (count > 0) {
    DWORD written = 0;
    const BOOL ok = console
                        ? WriteConsoleA(handle, bytes, static_cast<DWORD>(count), &written, nullptr)
                        : WriteFile(handle, bytes, static_cast<DWORD>(count), &written, nullptr);
    if (ok == FALSE || written == 0) {
      return false;
    }
    bytes += written;
    count -= static_cast<std::int32_t>(written);
  }
  return true;
}

void discardTypeAhead(Handle input) {
  const HANDLE handle = native(input);
  if (isConsole(handle)) {
    FlushConsoleInputBuffer(handle);
  }
}

namespace {

// The console's own line mode with its echo off for the read: the line is
// not shown, and neither is the Enter that ends it, so a line end is written.
std::int32_t readUnechoedLine(HANDLE input, char* buffer, std::int32_t capacity) {
  DWORD mode = 0;
  if (GetConsoleMode(input, &mode) == FALSE ||
      SetConsoleMode(input, mode & ~static_cast<DWORD>(ENABLE_ECHO_INPUT)) == FALSE) {
    return kReadFailed;
  }
  const std::int32_t count = readConsoleLine(input, buffer, capacity);
  SetConsoleMode(input, mode);
  writeAll(standardOutput(), "\r\n", 2);
  return count;
}

std::int32_t readAnyLine(Handle input, char* buffer, std::int32_t capacity, int secretMask) {
  if (capacity <= 0) {
    return 0;
  }
  const HANDLE handle = native(input);
  if (!isConsole(handle)) {
    return readPipeLine(input, buffer, capacity, readBytes);
  }
  const std::int32_t count = readEditedLine(handle, buffer, capacity, secretMask);
  if (count != kNotEdited) {
    return count;
  }
  return secretMask == kNotSecret ? readConsoleLine(handle, buffer, capacity)
                                  : readUnechoedLine(handle, buffer, capacity);
}

}  // namespace

std::int32_t readLine(Handle input, char* buffer, std::int32_t capacity) {
  return readAnyLine(input, buffer, capacity, kNotSecret);
}

std::int32_t readSecretLine(Handle input, char* buffer, std::int32_t capacity, char mask) {
  return readAnyLine(input, buffer, capacity, static_cast<unsigned char>(mask));
}

// The line editor's history, whatever the input is: the console's own
// history settings (GetConsoleHistoryInfo and SetConsoleHistoryInfo) are
// missing from some systems, Wine among them, where calling them ends the
// program.
void setLineHistorySize(std::int32_t entries) {
  setHistoryBound(entries > 0 ? static_cast<std::size_t>(entries) : 0);
}

bool isConsoleHandle(Handle handle) { return isConsole(native(handle)); }

std::int32_t readStreamLine(Handle input, char* buffer, std::int32_t capacity) {
  return capacity <= 0 ? 0 : readPipeLine(input, buffer, capacity, readBytes);
}

}  // namespace cmdcode::platform
