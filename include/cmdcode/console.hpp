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

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "cmdcode/detail/handle.hpp"
#include "cmdcode/export.hpp"

namespace cmdcode {

/// The sixteen colours of a text attribute, numbered as the console numbers
/// them: blue, green and red in bits 0 to 2, intensity in bit 3. Combined
/// into an attribute by textAttribute().
enum class Colour : std::uint8_t {
  black,         ///< 0x0
  blue,          ///< 0x1
  green,         ///< 0x2
  cyan,          ///< 0x3: blue and green
  red,           ///< 0x4
  magenta,       ///< 0x5: blue and red
  brown,         ///< 0x6: green and red, a dark yellow
  lightGrey,     ///< 0x7: the console's usual text colour
  darkGrey,      ///< 0x8: black with intensity
  lightBlue,     ///< 0x9
  lightGreen,    ///< 0xA
  lightCyan,     ///< 0xB
  lightRed,      ///< 0xC
  lightMagenta,  ///< 0xD
  yellow,        ///< 0xE
  white,         ///< 0xF
};

/// The attribute word for Console::setAttribute() that shows text in
/// `foreground` on `background`: the foreground colour in bits 0 to 3, the
/// background colour in bits 4 to 7, no other bit set.
/// textAttribute(Colour::yellow, Colour::blue) is 0x1E.
constexpr int textAttribute(Colour foreground, Colour background) noexcept {
  return static_cast<int>(foreground) | static_cast<int>(background) << 4;
}

/// Foreground blue, bit 0 of an attribute word.
inline constexpr int foregroundBlue = 0x01;
/// Foreground green, bit 1 of an attribute word.
inline constexpr int foregroundGreen = 0x02;
/// Foreground red, bit 2 of an attribute word.
inline constexpr int foregroundRed = 0x04;
/// Foreground intensity, bit 3 of an attribute word: the light colours.
inline constexpr int foregroundIntensity = 0x08;
/// Background blue, bit 4 of an attribute word.
inline constexpr int backgroundBlue = 0x10;
/// Background green, bit 5 of an attribute word.
inline constexpr int backgroundGreen = 0x20;
/// Background red, bit 6 of an attribute word.
inline constexpr int backgroundRed = 0x40;
/// Background intensity, bit 7 of an attribute word: the light colours.
inline constexpr int backgroundIntensity = 0x80;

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
  /// Writes `value` in plain decimal, all its 64 bits: "-9223372036854775808".
  /// With these two every integer type writes without ambiguity, whatever
  /// the widths of long and std::size_t; the narrower ones write as int.
  /// A failed write makes bad().
  Console& write(long long value) noexcept;
  /// Writes `value` in plain decimal, all its 64 bits, without a sign:
  /// "18446744073709551615". A failed write makes bad().
  Console& write(unsigned long long value) noexcept;
  Console& write(double value) noexcept;  // 10 significant digits: "1.", "1.e+010"
  Console& write(float value) noexcept;
  /// Writes every byte of `text`, NUL bytes included, in one piece, with no
  /// line end; a std::string is written through this one. An empty text
  /// writes nothing. A failed write makes bad().
  Console& write(std::string_view text) noexcept;

  /// The bytes the line read into a bare pointer needs: 255 characters and
  /// the terminator.
  static constexpr std::size_t lineSize = 256;

  /// Reads one line into `buffer`, which holds at least lineSize (256) bytes
  /// and is not null: the input typed ahead is discarded first, the line end
  /// is removed; up to 255 characters and a terminator are written, whatever
  /// the buffer's real size. Only a char* binds here: an array goes
  /// to the overload below, which is bounded by the array's size.
  template <typename Pointer>
  requires std::same_as<Pointer, char*> Console& read(Pointer buffer) noexcept {
    return read(buffer, lineSize);
  }

  /// Reads one line into the array `buffer`, never past its end: a line of
  /// up to N - 3 characters arrives whole, without its line end; a longer
  /// one is cut to its first N - 1 characters (one of N - 2 keeps the CR of
  /// its line end). An array of lineSize bytes or more reads as the bare
  /// pointer does, at most 255 characters.
  template <std::size_t N>
  Console& read(char (&buffer)[N]) noexcept {
    return read(buffer, N < lineSize ? N : lineSize);
  }

  /// Reads one line into `buffer` of `size` bytes (not null when `size` is
  /// above 0), as the array read does with N = `size`: at most `size` - 1
  /// characters and a terminator. A `size` of 0 writes nothing and reads
  /// nothing; a `size` of 1 gives the empty text and reads nothing.
  Console& read(char* buffer, std::size_t size) noexcept;

  /// Replaces what `line` holds with one line read, without its line end, of
  /// any length up to 16382 characters (a longer line is cut to that many).
  /// The input typed ahead is discarded first, as for every read. At the end
  /// of the input, or when the read fails, `line` is empty. Throws
  /// std::bad_alloc when the memory for the line cannot be had.
  Console& read(std::string& line);

  // At a terminal, a line read offers editing and the lines read before for
  // recall (Up, Down, F8, Ctrl+R). The history keeps `entries` lines, 50
  // until this is called; 0 or less keeps none. On Windows this is the
  // console's own history setting.
  void setHistorySize(int entries) noexcept;

  // Typed reads: one character; numbers from the start of a line of at
  // most 20 characters. A number read that finds no number there (an empty
  // line, "abc", "- 5") stores 0 and makes fail().
  Console& read(char& character) noexcept;
  Console& read(long& value) noexcept;
  Console& read(int& value) noexcept;
  Console& read(double& value) noexcept;

  // Screen control: true when the terminal took the request. A null title
  // gives false.
  bool setCursor(int x, int y) noexcept;
  bool setAttribute(int attribute) noexcept;
  /// Puts back the terminal's own colours, those text had before the
  /// program's first setAttribute(): true when the terminal took the
  /// request, false when the output is not a terminal or console. The
  /// console's teardown does the same when colours were set and not put
  /// back, at the end of main() and at exit(), so the shell does not go on
  /// in the program's colours.
  bool resetColours() noexcept;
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
  /// True when a read gave no value: a number read found no number (an
  /// empty line, "abc", "- 5", "."; the 0 it stored is no reading) since
  /// the last clear(), or eof(), or bad(). A number followed by other
  /// characters ("12abc") is a number found.
  bool fail() const noexcept { return noNumber || inputEnded || ioFailed; }
  void clear() noexcept { inputEnded = ioFailed = noNumber = false; }

  // False once the input has ended, a write or read has failed, or a number
  // read found no number: the same as !fail().
  explicit operator bool() const noexcept { return !fail(); }

 private:
  // Reads at most `capacity` characters of one line; returns their number.
  int readChars(char* buffer, int capacity) noexcept;
  // Hands `count` bytes to the output in one piece; a failure makes bad().
  void put(const char* bytes, int count) noexcept;

  platform::Handle inputHandle;
  platform::Handle outputHandle;
  bool inputEnded = false;
  bool ioFailed = false;
  bool noNumber = false;
  // Set by a setAttribute() the terminal took, until resetColours().
  bool coloursChanged = false;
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
