#include "cmdcode/console.hpp"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <new>
#include <string>
#include <vector>

#include "console/output_buffer.hpp"
#include "editing/printed_above.hpp"
#include "platform/pipe_lines.hpp"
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

// The bytes written and not yet handed to the output. Static storage rather
// than a member: the console is one, and its header stays small.
constinit detail::OutputBuffer outputBuffer;

// Who hands bytes to the output. Alone: the program's own calls, which
// take no lock (here a lock costs twice a whole write). Asked: a thread
// printed above while the console was alone; its text waits for the
// console's next call, which goes over to shared and writes it first.
// Shared: every call takes the lock, and printAbove writes at once.
enum Sharing : int { kAlone, kAsked, kShared };
constinit std::atomic<int> sharing{kAlone};

// Recursive: a write that fills the buffer drains it within the same turn.
// Never destroyed, nor are the texts: a thread may print while the program
// exits.
std::recursive_mutex& outputLock() {
  // NOLINTNEXTLINE(cppcoreguidelines-owning-memory): outlives every thread on purpose
  static std::recursive_mutex* const kLock = new std::recursive_mutex;
  return *kLock;
}

// Texts printed above while the console was alone, under outputLock().
std::vector<std::string>& waitingTexts() {
  // NOLINTNEXTLINE(cppcoreguidelines-owning-memory): outlives every thread on purpose
  static std::vector<std::string>* const kTexts = new std::vector<std::string>;
  return *kTexts;
}

// The turn of a call once the console is not alone: the lock, and for the
// first call after a print the switch to shared, the texts that wait
// written after what the console wrote before. Kept out of the calls
// themselves, whose path while alone is one load and a branch.
void takeSharedTurn(platform::Handle output) noexcept {
  outputLock().lock();
  if (sharing.load(std::memory_order_relaxed) == kAsked) {
    sharing.store(kShared, std::memory_order_release);
    for (const std::string& text : waitingTexts()) {
      outputBuffer.add(output, text.data(), text.size());
    }
    waitingTexts().clear();
    outputBuffer.drain(output);
  }
}

// Held by each of the console's own calls that touch the output: nothing
// while the console is alone, the lock once it is shared.
class OutputTurn {
 public:
  explicit OutputTurn(platform::Handle output) noexcept
      : locked_(sharing.load(std::memory_order_relaxed) != kAlone) {
    if (locked_) [[unlikely]] {
      takeSharedTurn(output);
    }
  }
  ~OutputTurn() {
    if (locked_) [[unlikely]] {
      outputLock().unlock();
    }
  }
  OutputTurn(const OutputTurn&) = delete;
  OutputTurn& operator=(const OutputTurn&) = delete;

 private:
  const bool locked_;
};

// A value of readChars' secretMask that reads a line shown as typed.
constexpr int kNotSecret = -1;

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
  inputHandle_ = platform::standardInput();
  outputHandle_ = platform::standardOutput();
}

Console::~Console() {
  flush();
  // A shell that goes on after the program must not go on in its colours.
  if (coloursChanged_) {
    platform::resetTextAttribute(outputHandle_);
  }
  platform::detachConsole();
}

Console& Console::write(const char* text) noexcept {
  assert(text != nullptr && "Console::write: null text");
  // The count textLength gives, found by the C library's word-at-a-time
  // search: short texts are most of what a program writes.
  put(text, std::strlen(text));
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

Console& Console::write(long long value) noexcept {
  char text[detail::kMaxIntegerText + 1];
  put(text, detail::integerText(value, text));
  return *this;
}

Console& Console::write(unsigned long long value) noexcept {
  char text[detail::kMaxIntegerText + 1];
  put(text, detail::unsignedText(value, text));
  return *this;
}

Console& Console::write(double value) noexcept {
  char text[detail::kMaxRealText + 1];
  put(text, detail::realText(value, text));
  return *this;
}

Console& Console::write(float value) noexcept { return write(static_cast<double>(value)); }

Console& Console::write(std::string_view text) noexcept {
  put(text.data(), text.size());
  return *this;
}

// A person at a terminal sees each line as soon as it ends; a file or a pipe
// gets the bytes in full buffers.
void Console::put(const char* bytes, std::size_t count) noexcept {
  // The path of every write: one load and a branch while the program's own
  // thread is alone, so that the calls stay small enough to be inlined.
  if (sharing.load(std::memory_order_relaxed) != kAlone) [[unlikely]] {
    putShared(bytes, count);
    return;
  }
  putAlone(bytes, count);
}

// Out of line and cold, so that put stays small enough for every write to
// take it in.
[[gnu::noinline, gnu::cold]] void Console::putShared(const char* bytes,
                                                     std::size_t count) noexcept {
  const OutputTurn turn(outputHandle_);
  putAlone(bytes, count);
}

void Console::putAlone(const char* bytes, std::size_t count) noexcept {
  // Text printf or std::cout wrote since the console's last text comes
  // between the two: the console's first, then C stdio's, then this.
  if (platform::stdioHasPending()) {
    drainOutput();
    std::fflush(stdout);
  }
  if (!outputBuffer.add(outputHandle_, bytes, count)) {
    ioFailed_ = true;
  }
  // The kind once known is read here, within this call's turn, without
  // another one.
  const bool console =
      outputKind_ == HandleKind::unknown ? outputIsConsole() : outputKind_ == HandleKind::console;
  if (console && std::memchr(bytes, '\n', count) != nullptr) {
    drainOutput();
  }
}

void Console::drainOutput() noexcept {
  const OutputTurn turn(outputHandle_);
  if (!outputBuffer.drain(outputHandle_)) {
    ioFailed_ = true;
  }
}

// A flush with nothing to hand over looks at the output anew, at the next
// write: a program that puts another file in place of its standard output
// flushes before and after. A flush after each line of a file or a pipe
// asks nothing more.
Console& Console::flush() noexcept {
  const OutputTurn turn(outputHandle_);
  if (outputBuffer.empty()) {
    outputKind_ = HandleKind::unknown;
  }
  drainOutput();
  return *this;
}

// Asked at the first write (and the first after an empty flush()) only, as
// the input is at the first read: a program writing many lines to a file makes
// no other system call than the writes of its full buffers.
bool Console::outputIsConsole() noexcept {
  const OutputTurn turn(outputHandle_);
  if (outputKind_ == HandleKind::unknown) {
    outputKind_ =
        platform::isConsoleHandle(outputHandle_) ? HandleKind::console : HandleKind::stream;
  }
  return outputKind_ == HandleKind::console;
}

void Console::flushAtConsole() noexcept {
  if (outputIsConsole()) {
    drainOutput();
  }
}

// What was written, by the console and through C stdio alike (a prompt
// printed with printf or std::cout), is out before the program waits for
// input. The console goes first: what C stdio held before the console's
// text went out before it (put). A pipe or a file whose next line has been
// read ahead makes no wait: the output then goes on in full buffers.
void Console::flushBeforeWaiting() noexcept {
  if (inputKind_ == HandleKind::console || !platform::hasReadAhead()) {
    flush();
    std::fflush(stdout);
  }
}

// NOLINTNEXTLINE(readability-convert-member-functions-to-static): Console's public API
std::string Console::takeReadAhead() { return platform::takeReadAhead(); }

void Console::printAbove(std::string_view text) {
  // Under the lock a read begins under: either the read draws the text, or
  // it is written before the read begins.
  const std::lock_guard lock(outputLock());
  if (editing::printedAbove().print(text)) {
    return;
  }
  if (sharing.load(std::memory_order_acquire) == kShared) {
    putLine(text);
    return;
  }
  waitingTexts().emplace_back(text);
  if (!waitingTexts().back().ends_with('\n')) {
    waitingTexts().back() += '\n';
  }
  sharing.store(kAsked, std::memory_order_relaxed);
}

void Console::putLine(std::string_view text) noexcept {
  put(text.data(), text.size());
  if (!text.ends_with('\n')) {
    put("\n", 1);
  }
}

int Console::readChars(char* buffer, int capacity, int secretMask) noexcept {
  // Whether the input is a console is asked at the first read only: a pipe
  // or a file stays one, and a program reading many lines from it makes no
  // other system call than its reads.
  if (inputKind_ == HandleKind::unknown) {
    inputKind_ = platform::isConsoleHandle(inputHandle_) ? HandleKind::console : HandleKind::stream;
  }
  // Text printed meanwhile from other threads is drawn above the line an
  // editing read shows; a read that shows none, or whose output goes to a
  // file or a pipe, lets it be written at once.
  bool drawsPrinted = false;
  {
    const std::lock_guard lock(outputLock());
    flushBeforeWaiting();
    if (inputKind_ == HandleKind::console && outputIsConsole()) {
      editing::printedAbove().beginRead();
      drawsPrinted = true;
      // From here on a text printed between reads goes out at once: every
      // write takes the lock, a cost that output to a terminal, a system
      // call a line, does not notice.
      sharing.store(kShared, std::memory_order_release);
    }
  }
  std::int32_t count;
  if (inputKind_ == HandleKind::stream) {
    count = platform::readStreamLine(inputHandle_, buffer, capacity);
  } else {
    platform::discardTypeAhead(inputHandle_);
    count = secretMask == kNotSecret ? platform::readLine(inputHandle_, buffer, capacity)
                                     : platform::readSecretLine(inputHandle_, buffer, capacity,
                                                                static_cast<char>(secretMask));
  }
  if (drawsPrinted) {
    const std::lock_guard lock(outputLock());
    editing::printedAbove().endRead([this](std::string_view text) { putLine(text); });
  }
  inputEnded_ = count == platform::kEndOfInput;
  if (count == platform::kReadFailed) {
    ioFailed_ = true;
  }
  return count < 0 ? 0 : count;
}

// NOLINTNEXTLINE(readability-convert-member-functions-to-static): Console's public API stays
void Console::setHistorySize(int entries) noexcept { platform::setLineHistorySize(entries); }

namespace {

// A whole line arrives with CR LF, which is removed; a line cut at the
// capacity keeps all that arrived. Returns the length of the line.
int withoutLineEnd(const char* chars, int count) {
  return count >= 2 && chars[count - 2] == '\r' && chars[count - 1] == '\n' ? count - 2 : count;
}

}  // namespace

Console& Console::read(char* buffer, std::size_t size) noexcept {
  if (size == 0) {
    return *this;
  }
  assert(buffer != nullptr && "Console::read: null buffer");
  if (size == 1) {
    buffer[0] = '\0';
    return *this;
  }
  const int capacity = static_cast<int>(std::min(size, lineSize) - 1);
  const int count = readChars(buffer, capacity);
  buffer[withoutLineEnd(buffer, count)] = '\0';
  return *this;
}

Console& Console::read(std::span<char> buffer) noexcept {
  return read(buffer.data(), buffer.size());
}

Console& Console::read(std::string& line) {
  readString(line, kNotSecret);
  return *this;
}

Console& Console::readSecret(std::string& line, char mask) {
  readString(line, static_cast<unsigned char>(mask));
  return *this;
}

void Console::readString(std::string& line, int secretMask) {
  // Room for the longest line kept and its CR LF: a console delivers a
  // line of up to 16382 characters whole.
  constexpr int kLongestLine = 16382;
  line.resize(kLongestLine + 2);
  const int count = readChars(line.data(), kLongestLine + 2, secretMask);
  line.resize(static_cast<std::size_t>(std::min(withoutLineEnd(line.data(), count), kLongestLine)));
}

}  // namespace cmdcode
