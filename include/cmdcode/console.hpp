// The console: stream-style writing and reading of text and numbers, and
// screen control. The one instance is `console`.
//
// Threads: `console` is one stream that the whole program shares, as
// std::cout is, but its calls are not synchronised: two threads that use it
// at once race on its state (eof, bad, a key the pause keeps for the next
// one) and their text may interleave. A program that uses it from several
// threads keeps one lock around each whole chain of calls.
//
// Pointers: the text written and the line buffer read into are not null
// (setTitle alone takes null, and gives false); debug builds stop at a null
// one with a message naming the operation, release builds do not check.
#pragma once

#include "cmdcode/detail/handle.hpp"
#include "cmdcode/export.hpp"

namespace cmdcode {

class CMDCODE_API Console {
 public:
  Console();
  ~Console();
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  // Writing: each hands its bytes to the platform in one piece.
  Console& write(const char* text) noexcept;  // the characters before the terminator
  Console& write(char character) noexcept;    // exactly that byte, NUL included
  Console& write(int value) noexcept;
  Console& write(long value) noexcept;  // the full value where long is 64 bits
  Console& write(unsigned long value) noexcept;
  Console& write(unsigned int value) noexcept;
  Console& write(double value) noexcept;  // 10 significant digits: "1.", "1.e+010"
  Console& write(float value) noexcept;

  // Reads one line into `buffer` (256 bytes, not null): the input typed
  // ahead is discarded first, the line end is removed.
  Console& read(char* buffer) noexcept;

  // At a terminal, a line read offers editing and the lines read before for
  // recall (Up, Down, F8, Ctrl+R). The history keeps `entries` lines, 50
  // until this is called; 0 or less keeps none. On Windows this is the
  // console's own history setting.
  void setHistorySize(int entries) noexcept;

  // Typed reads: one character; numbers from the start of a line of at
  // most 20 characters.
  Console& read(char& character) noexcept;
  Console& read(long& value) noexcept;
  Console& read(int& value) noexcept;
  Console& read(double& value) noexcept;

  // Screen control: true when the terminal took the request. A null title
  // gives false.
  bool setCursor(int x, int y) noexcept;
  bool setAttribute(int attribute) noexcept;
  bool setWindow(int left, int right, int top, int bottom) noexcept;
  bool setTitle(const char* title);

  // These always give true.
  bool clearScreen() noexcept;
  bool pause(bool show) noexcept;
  bool beep() noexcept;

  // The state, as a stream keeps it. eof(): the last read met the end of
  // the input (Ctrl+D at a terminal, the end of a pipe or file) and delivered
  // nothing. bad(): a write or a read has failed (a full disk, a closed
  // descriptor, a pipe nobody reads, a directory as input); what it had was
  // lost, and a failed read delivered nothing. bad() stays until clear(); the
  // operations go on working all the same.
  bool eof() const noexcept { return inputEnded; }
  bool bad() const noexcept { return ioFailed; }
  void clear() noexcept { inputEnded = ioFailed = false; }

  // False once the input has ended or a write or read has failed.
  explicit operator bool() const noexcept { return !inputEnded && !ioFailed; }

 private:
  // Reads at most `capacity` characters of one line; returns their number.
  int readChars(char* buffer, int capacity) noexcept;
  // Hands `count` bytes to the output in one piece; a failure makes bad().
  void put(const char* bytes, int count) noexcept;

  platform::Handle inputHandle;
  platform::Handle outputHandle;
  bool inputEnded = false;
  bool ioFailed = false;
  // Learnt at the first read.
  enum class InputKind : unsigned char { unknown, console, stream };
  InputKind inputKind = InputKind::unknown;
};

// The one console. It is built before any translation unit that includes
// this header initialises its own static objects, and torn down after the
// last of them has been destroyed: static constructors and destructors may
// use it, as they may use std::cout.
extern CMDCODE_API Console& console;

namespace detail {

// One of these lives in every translation unit that includes this header,
// ahead of that unit's own static objects: the first one built constructs
// `console`, the last one destroyed tears it down.
class CMDCODE_API ConsoleLifetime {
 public:
  ConsoleLifetime() noexcept;
  ~ConsoleLifetime();
  ConsoleLifetime(const ConsoleLifetime&) = delete;
  ConsoleLifetime& operator=(const ConsoleLifetime&) = delete;
};

static const ConsoleLifetime consoleLifetime;

}  // namespace detail

extern CMDCODE_API const char* newline;
extern CMDCODE_API const char* bell;
extern CMDCODE_API const char* tab;

}  // namespace cmdcode
