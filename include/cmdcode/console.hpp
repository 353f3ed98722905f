/// @file
/// The console: stream-style writing and reading of text and numbers, and
/// screen control. The one instance is `console`.
///
/// Threads: `console` is one stream that the whole program shares, as
/// std::cout is, but its calls are not synchronised: two threads that use it
/// at once race on its state (eof, bad, a key the pause keeps for the next
/// one) and their text may interleave. A program that uses it from several
/// threads keeps one lock around each whole chain of calls.
///
/// Pointers: the text written and the line buffer read into are not null
/// (setTitle alone takes null, and gives false); debug builds stop at a null
/// one with a message naming the operation, release builds do not check.
#pragma once

#include "cmdcode/detail/handle.hpp"
#include "cmdcode/export.hpp"

namespace cmdcode {

/// The program's console: its standard input and output, and the terminal
/// (or Windows console) behind them. Every operation returns the console,
/// so calls chain: `console.write("Name? ").read(line);`. A failed
/// operation does not throw: it shows in the state (eof(), bad()).
///
/// Use the one instance, `console`; the class cannot be copied.
class CMDCODE_API Console {
 public:
  /// Takes the process's standard input and output (on Windows, attaching
  /// a console when the process has none). Built for `console` alone,
  /// before any static object of a unit that includes this header.
  Console();
  /// Lets the console go, after the last static object of a unit that
  /// includes this header.
  ~Console();
  Console(const Console&) = delete;             ///< Not copyable: there is one console.
  Console& operator=(const Console&) = delete;  ///< Not copyable: there is one console.

  /// @name Writing
  /// Each write hands its bytes to the output in one piece; a write that
  /// fails sets bad().
  ///@{

  /// Writes the characters of `text` before its terminator. `text` is not
  /// null.
  Console& write(const char* text) noexcept;
  /// Writes exactly that byte, NUL included.
  Console& write(char character) noexcept;
  /// Writes `value` in decimal, '-' before a negative one, no padding.
  Console& write(int value) noexcept;
  /// Writes `value` in decimal, '-' before a negative one: the full value
  /// where `long` has 64 bits.
  Console& write(long value) noexcept;
  /// Writes `value` in decimal: the full value where it has 64 bits.
  Console& write(unsigned long value) noexcept;
  /// Writes `value` in decimal.
  Console& write(unsigned int value) noexcept;
  /// Writes `value` with 10 significant digits: fixed notation for decimal
  /// exponents -1 to 9 ("0.3333333333", "1234.5"), else "d.ddddddddde+xxx"
  /// ("1.e+010"); trailing fraction zeros are removed and the point kept
  /// ("1."). Infinities and NaNs are written as the Windows C runtime
  /// writes them: "1.#INF", "-1.#INF", "-1.#IND", "1.#QNAN".
  Console& write(double value) noexcept;
  /// Writes `value` as the double it converts to exactly.
  Console& write(float value) noexcept;
  ///@}

  /// @name Reading
  /// Reads wait for a whole line. At a terminal the input typed ahead is
  /// discarded first and the line can be edited; from a pipe or a file the
  /// lines arrive in order, none discarded. At the end of the input a read
  /// delivers nothing and sets eof(); a read that fails (a directory as
  /// input, an I/O error) delivers nothing and sets bad().
  ///@{

  /// Reads one line into `buffer`, which holds 256 bytes and is not null:
  /// at most 255 characters and a terminator, the line end removed. The rest
  /// of a longer line is dropped (from a pipe, a file or a Windows console;
  /// at a terminal the line editor refuses more). At the end of the input,
  /// or when the read fails, `buffer` holds the empty text.
  Console& read(char* buffer) noexcept;

  /// At a terminal, a line read offers editing and the lines read before for
  /// recall (Up, Down, F8, Ctrl+R). The history keeps `entries` lines, 50
  /// until this is called; 0 or less keeps none. On Windows this is the
  /// console's own history setting.
  void setHistorySize(int entries) noexcept;

  /// Reads one line and keeps its first byte in `character`, dropping the
  /// rest: an empty line gives CR (13), the first byte of its line end.
  /// `character` is left as it was when nothing arrives (the end of the
  /// input, a failed read).
  Console& read(char& character) noexcept;

  /// Reads one line, of which the first 20 characters count, and takes the
  /// integer at its start: blanks, then an optional '+' or '-', then decimal
  /// digits, up to the first character that is not one ("12ab" gives 12).
  /// This read is strict where parseInteger is lenient: a line that does not
  /// start with a number gives 0 ("ab12" gives 0, where parseInteger gives
  /// 12), and a minus counts only before the digits. The digits wrap modulo
  /// 2^64 where `long` has 64 bits, modulo 2^32 where it has 32. `value` is
  /// 0 when nothing arrives (the end of the input, a failed read).
  Console& read(long& value) noexcept;

  /// As read(long&), wrapping modulo 2^32 (the value parseInteger would give
  /// for the same digits and sign).
  Console& read(int& value) noexcept;

  /// Reads one line, of which the first 20 characters count, and takes the
  /// decimal number at its start: blanks, an optional sign, digits with at
  /// most one '.', then an optional exponent (e, E, d or D, an optional
  /// sign, digits). Strict where parseReal is lenient: ',' is no decimal
  /// point here and a line that does not start with a number gives 0.0. The
  /// nearest double to the number written; one too large gives infinity, one
  /// too small 0. `value` is 0.0 when nothing arrives.
  Console& read(double& value) noexcept;
  ///@}

  /// @name Screen control
  /// Requests to the terminal or console behind the output. The cursor,
  /// colour and window requests give false when the output is not one.
  ///@{

  /// Moves the cursor to column `x`, row `y`, counted from 0 at the top left
  /// of the visible screen (on Windows, of the screen buffer). Only the low
  /// 16 bits of each count, as signed numbers. False, the cursor left where
  /// it was, for a cell outside the screen.
  bool setCursor(int x, int y) noexcept;

  /// Sets the colours of the text written next: bits 0–3 its foreground,
  /// bits 4–7 its background, each a colour of 16 (1 blue, 2 green, 4 red, 8
  /// bright, added together: 0x1E is bright yellow on blue, 0x07 grey on
  /// black). On Windows the bits above are the console's attribute bits;
  /// on a terminal they do nothing. True when the request was taken.
  bool setAttribute(int attribute) noexcept;

  /// Asks for the window to show columns `left` to `right` and rows `top` to
  /// `bottom` of the screen buffer. A terminal has no buffer: it is asked
  /// for a size of (bottom - top + 1) rows by (right - left + 1) columns,
  /// which many terminals ignore. True when the request was sent or taken.
  bool setWindow(int left, int right, int top, int bottom) noexcept;

  /// Sets the title of the terminal's window, control characters dropped.
  /// False for a null title, when there is no terminal, or from a program in
  /// the background.
  bool setTitle(const char* title);

  /// Clears the screen, and at a terminal its scroll-back too, leaving the
  /// cursor at the top left. Into a file or a pipe it writes nothing. Always
  /// true.
  bool clearScreen() noexcept;

  /// Waits for one key, taken without echo. With `show` it first writes the
  /// prompt "Appuyez sur une touche pour continuer..." (no line end) to the
  /// output. The terminal's settings come back whatever ends the wait.
  /// Always true.
  bool pause(bool show) noexcept;

  /// Writes the bell character, `bell`. Always true.
  bool beep() noexcept;
  ///@}

  /// @name State
  /// As a stream keeps it.
  ///@{

  /// True when the last read met the end of the input (Ctrl+D at a
  /// terminal, the end of a pipe or a file) and delivered nothing.
  bool eof() const noexcept { return inputEnded; }
  /// True once a write or a read has failed (a full disk, a closed
  /// descriptor, a pipe nobody reads, a directory as input); what it had was
  /// lost, and a failed read delivered nothing. It stays until clear(); the
  /// operations go on working all the same.
  bool bad() const noexcept { return ioFailed; }
  /// Forgets the end of the input and the failures: eof() and bad() become
  /// false.
  void clear() noexcept { inputEnded = ioFailed = false; }

  /// False once the input has ended or a write or read has failed:
  /// `while (console.read(line)) { ... }`.
  explicit operator bool() const noexcept { return !inputEnded && !ioFailed; }
  ///@}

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

/// The one console. It is built before any translation unit that includes
/// this header initialises its own static objects, and torn down after the
/// last of them has been destroyed: static constructors and destructors may
/// use it, as they may use std::cout.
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

/// "\n", the line end: `console.write(newline)`. The output writes it as
/// it is; a Windows console shows it as a line end.
extern CMDCODE_API const char* newline;
/// "\a", the bell: written, it rings the terminal's bell where it has one.
extern CMDCODE_API const char* bell;
/// "\t", the tab character.
extern CMDCODE_API const char* tab;

}  // namespace cmdcode
