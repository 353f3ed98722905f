#include "cmdcode/console.hpp"

#include <atomic>
#include <cassert>
#include <new>

#include "cmdcode/text.hpp"
#include "platform/platform.hpp"
#include "text/number_text.hpp"

namespace cmdcode {
namespace {

// Room for the console, built and torn down by the ConsoleLifetime objects
// rather than by the order in which translation units are initialised. The
// reference to it is a constant, valid before any code runs.
union ConsoleStorage {
  constexpr ConsoleStorage() noexcept : unused() {}
  ~ConsoleStorage() {}
  char unused;
  Console object;
};

constinit ConsoleStorage storage;
// Static initialisation runs on one thread, but a library loaded at run time
// may be initialised on another.
constinit std::atomic<int> lifetimeUsers{0};

}  // namespace

constinit Console& console = storage.object;

detail::ConsoleLifetime::ConsoleLifetime() noexcept {
  if (lifetimeUsers.fetch_add(1) == 0) {
    new (&storage.object) Console();
  }
}

detail::ConsoleLifetime::~ConsoleLifetime() {
  if (lifetimeUsers.fetch_sub(1) == 1) {
    storage.object.~Console();
  }
}

const char* newline = "\n";
const char* bell = "\a";
const char* tab = "\t";

Console::Console() {
  platform::attachConsole();
  inputHandle = platform::standardInput();
  outputHandle = platform::standardOutput();
}

Console::~Console() { platform::detachConsole(); }

Console& Console::write(const char* text) noexcept {
  assert(text != nullptr && "Console::write: null text");
  put(text, textLength(text));
  return *this;
}

Console& Console::write(char character) noexcept {
  put(&character, 1);
  return *this;
}

Console& Console::write(int value) noexcept { return write(static_cast<long>(value)); }

Console& Console::write(long value) noexcept {
  char text[detail::kMaxIntegerText + 1];
  put(text, detail::integerText(value, text));
  return *this;
}

Console& Console::write(unsigned long value) noexcept {
  char text[detail::kMaxIntegerText + 1];
  put(text, detail::unsignedText(value, text));
  return *this;
}

Console& Console::write(unsigned int value) noexcept {
  return write(static_cast<unsigned long>(value));
}

Console& Console::write(double value) noexcept {
  char text[detail::kMaxRealText + 1];
  put(text, detail::realText(value, text));
  return *this;
}

Console& Console::write(float value) noexcept { return write(static_cast<double>(value)); }

void Console::put(const char* bytes, int count) noexcept {
  if (!platform::writeAll(outputHandle, bytes, count)) {
    ioFailed = true;
  }
}

int Console::readChars(char* buffer, int capacity) noexcept {
  // Whether the input is a console is asked at the first read only: a pipe
  // or a file stays one, and a program reading many lines from it makes no
  // other system call than its reads.
  if (inputKind == InputKind::unknown) {
    inputKind = platform::isConsoleHandle(inputHandle) ? InputKind::console : InputKind::stream;
  }
  std::int32_t count;
  if (inputKind == InputKind::stream) {
    count = platform::readStreamLine(inputHandle, buffer, capacity);
  } else {
    platform::discardTypeAhead(inputHandle);
    count = platform::readLine(inputHandle, buffer, capacity);
  }
  inputEnded = count == platform::kEndOfInput;
  if (count == platform::kReadFailed) {
    ioFailed = true;
  }
  return count < 0 ? 0 : count;
}

void Console::setHistorySize(int entries) noexcept { platform::setLineHistorySize(entries); }

Console& Console::read(char* buffer) noexcept {
  assert(buffer != nullptr && "Console::read: null buffer");
  constexpr int kLineCapacity = 255;
  int count = readChars(buffer, kLineCapacity);
  // A whole line arrives with CR LF; a line cut at the capacity keeps all
  // that arrived.
  if (count >= 2 && buffer[count - 2] == '\r' && buffer[count - 1] == '\n') {
    count -= 2;
  }
  buffer[count] = '\0';
  return *this;
}

}  // namespace cmdcode
