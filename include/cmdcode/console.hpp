/// @file
/// The console: stream-style writing and reading of text and numbers, and
/// screen control. The one instance is `console`.
///
/// Threads: `console` is one stream that the whole program shares, as
/// std::cout is, but its calls are not synchronised: two threads that use it
/// at once race on its state (eof, bad, a key the pause keeps for the next
/// one) and their text may interleave. A program that uses it from several
/// threads keeps one lock around each whole chain of calls. printAbove() is
/// the exception: any thread may call it at any time.
///
/// Pointers: the text written and the line buffer read into are not null
/// (setTitle alone takes null, and gives false); debug builds stop at a null
/// one with a message naming the operation, release builds do not check.
#pragma once

#include "cmdcode/detail/language_check.hpp"

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cmdcode/detail/handle.hpp"
#include "cmdcode/export.hpp"
#include "cmdcode/style.hpp"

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

// Public names callers use, older than the kName rule for constants.
// NOLINTBEGIN(readability-identifier-naming)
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
// NOLINTEND(readability-identifier-naming)

/// A completion for Tab: given the line being edited and the cursor (the
/// number of bytes of the line before it), the candidates for the word that
/// ends at the cursor. That word runs from after the last space or tab
/// before the cursor (or from the line's start) to the cursor; a candidate
/// replaces it whole, and what follows the cursor stays.
using CompletionCallback =
    std::function<std::vector<std::string>(std::string_view line, std::size_t cursor)>;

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
  /// Writes are gathered and handed to the output in large pieces: into a
  /// file or a pipe, one system call for each 64 KiB. What was written is
  /// out at a terminal (or Windows console) at every line end and before
  /// every read, pause, screen or title request; everywhere at flush(), at
  /// the return from main() and at exit(), and before a read that waits for
  /// input. The bytes and their order are those written. A hand-over that
  /// fails sets bad().
  ///
  /// Mixing with C stdio and iostreams: on Linux and the BSDs, text that
  /// printf or std::cout wrote goes out before the console's next text, and
  /// the console's text before what C stdio wrote after it, so a file or a
  /// pipe gets both in the order written. std::cout after
  /// std::ios::sync_with_stdio(false) keeps a buffer the console cannot
  /// see, and so does C stdio on Windows: there, flush the one before
  /// writing through the other (std::cout.flush(), std::fflush(stdout),
  /// console.flush()). Before a read that waits, the console flushes itself
  /// and then C stdio's `stdout`, so a prompt printed either way is shown.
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
  /// Writes `value` in decimal, '-' before a negative one, all its 64 bits:
  /// "-9223372036854775808". With this one and the next every integer type
  /// writes without ambiguity, whatever the widths of `long` and
  /// std::size_t (std::int64_t, std::size_t, 1LL); the types narrower than
  /// int write as int.
  Console& write(long long value) noexcept;
  /// Writes `value` in decimal, all its 64 bits: "18446744073709551615".
  Console& write(unsigned long long value) noexcept;
  /// Writes `value` with 10 significant digits, as the Windows C runtime's
  /// `_gcvt(value, 10)` writes it.
  ///
  /// The layout follows e, the decimal exponent of the value's first digit
  /// before any rounding to 10 digits (1234.5 has e = 3, 0.05 has e = -2).
  /// The digits are then rounded to 10 significant ones, a half upwards in
  /// magnitude (from the value's 17-digit form), which may carry into one
  /// more integer digit or a higher exponent; the layout stays the one e
  /// chose:
  /// - e from -1 to 8: fixed notation, the fraction's trailing zeros
  ///   removed and the point kept: "0.3333333333", "1234.5", "1." for 1.0,
  ///   "10." for 9.9999999999, "1000000000." for 999999999.95;
  /// - e = 9: the integer digits and no point: "1234567890", and
  ///   "10000000000" for 9999999999.5;
  /// - e below -1 or above 9: one digit, the point, the other nine digits
  ///   without their trailing zeros, then "e", the sign and three digits of
  ///   the rounded value's exponent: "1.e+010" for 1e10, "5.e-002" for
  ///   0.05, "1.e-001" for 0.099999999995 (where 0.1 gives "0.1").
  ///
  /// Zero, either sign, is "0.". Infinities and NaNs are written as that
  /// runtime writes them: "1.#INF", "-1.#INF", "-1.#IND" (the NaN of an
  /// invalid operation), "1.#QNAN", "1.#SNAN".
  Console& write(double value) noexcept;
  /// Writes `value` as the double it converts to exactly.
  Console& write(float value) noexcept;
  /// Writes every byte of `text`, NUL bytes included, with no line end; a
  /// std::string is written through this one. An empty text writes nothing.
  Console& write(std::string_view text) noexcept;

  /// Hands every byte written so far to the output now. A failure sets
  /// bad(). Whether the output is a terminal is learnt at the first write,
  /// and again at the first after a flush() that found nothing to hand
  /// over: a program that puts another file in place of its standard output
  /// (dup2, freopen) calls flush() before and after.
  Console& flush() noexcept;

  /// Writes `text` and a line end for the person at the terminal, from any
  /// thread, without breaking into the line being typed. While a line read
  /// edits a line at a terminal or a console, `text` is written on the rows
  /// the prompt and the line stood on, and they are drawn again below it
  /// with the cursor where it was; a prompt written past the console (with
  /// printf or std::cout) is not drawn again, only the console's part of it
  /// and the line. At any other time `text` is written as write() writes it,
  /// after what was written before, and a line end after it unless it ends
  /// with one. Calls made at once from several threads each write their
  /// text whole, in the order they were made. The console's writes take no
  /// lock until the first line read at a terminal or the first
  /// printAbove(); a text printed before either goes out at the console's
  /// next call from the program (a write, a flush, a read, the return from
  /// main()), after which every write takes a lock and a text goes out at
  /// once. Throws std::bad_alloc when the memory to keep the text cannot be
  /// had.
  void printAbove(std::string_view text);
  ///@}

  /// @name Reading
  /// Reads wait for a whole line. At a terminal the input typed ahead is
  /// discarded first and the line can be edited; from a pipe or a file the
  /// lines arrive in order, none discarded. At the end of the input a read
  /// delivers nothing and sets eof(); a read that fails (a directory as
  /// input, an I/O error) delivers nothing and sets bad().
  ///@{

  /// The bytes the line read into a bare pointer needs: 255 characters and
  /// the terminator.
  static constexpr std::size_t lineSize = 256;  // NOLINT(readability-identifier-naming): public API

  /// Reads one line into `buffer`, never past its end, as the array read
  /// below does with N = `buffer.size()`: at most `buffer.size()` - 1
  /// characters (255 at most) and a terminator. `std::vector<char> v(8);
  /// console.read(std::span(v));` is safe whatever the line.
  Console& read(std::span<char> buffer) noexcept;

  /// Reads one line into the array `buffer`, never past its end: a line of
  /// up to N - 3 characters arrives whole, its line end removed; a longer
  /// one is cut to its first N - 1 characters (one of N - 2 keeps the CR of
  /// its line end). An array of lineSize bytes or more reads as the bare
  /// pointer does, at most 255 characters. `char small[8];
  /// console.read(small);` is safe whatever the line.
  template <std::size_t N>
  Console& read(char (&buffer)[N]) noexcept {
    return read(buffer, N < lineSize ? N : lineSize);
  }

  /// Reads one line into `buffer` of `size` bytes (not null when `size` is
  /// above 0), as the array read does with N = `size`: at most `size` - 1
  /// characters (255 at most) and a terminator. A `size` of 0 writes
  /// nothing and reads nothing; a `size` of 1 gives the empty text and reads
  /// nothing.
  Console& read(char* buffer, std::size_t size) noexcept;

  /// Reads one line into `buffer`, which must hold lineSize (256) bytes: up
  /// to 255 characters and a terminator are written, the line end removed,
  /// whatever the buffer's real size, which a pointer does not tell. A
  /// smaller buffer is overrun by a long line: give its size instead
  /// (read(std::span<char>), read(char*, std::size_t), or an array). The
  /// rest of a longer line is dropped (from a pipe, a file or a Windows
  /// console; at a terminal the line editor refuses more). At the end of the
  /// input, or when the read fails, `buffer` holds the empty text. Only a
  /// `char*` binds here: an array goes to the read above, which is bounded by
  /// the array's size.
  template <typename Pointer>
  requires std::same_as<Pointer, char*> Console& read(Pointer buffer) noexcept {
    return read(buffer, lineSize);
  }

  /// Replaces what `line` holds with one line read, its line end removed, of
  /// up to 16382 characters (a longer line is cut to that many). At the end
  /// of the input, or when the read fails, `line` is empty. Throws
  /// std::bad_alloc when the memory for the line cannot be had.
  Console& read(std::string& line);

  /// Reads one line as read(std::string&) does, for a password or another
  /// secret. At a terminal or a console the line is edited as usual but
  /// never shown: nothing stands for it with a `mask` of 0, else one `mask`
  /// for each character (a mask that is not a printable ASCII character
  /// shows as '*'). The line is not added to the lines read before and they
  /// are not recalled in it (Up, Down, F8 and Ctrl+R do nothing), and the
  /// library wipes its own copies of it when the read ends. From a pipe or
  /// a file the line is read as any other.
  Console& readSecret(std::string& line, char mask = 0);

  /// At a terminal or a console, a line read offers editing and the lines
  /// read before for recall (Up, Down, F8, Ctrl+R). The history keeps
  /// `entries` lines, 50 until this is called; 0 or less keeps none. It may
  /// be called whatever standard input is.
  void setHistorySize(int entries) noexcept;

  /// Adds `entry` as the newest line of the history, as a line read at a
  /// terminal is added. An empty entry, and one equal to the newest, are not
  /// added; an entry longer than the longest line read (16382 bytes) keeps
  /// its first whole characters within that; the oldest line goes when the
  /// history is full. Throws std::bad_alloc when the memory cannot be had.
  void addHistory(std::string_view entry);

  /// Forgets every line of the history. A file it was loaded from keeps its
  /// lines: the next save appends only what is added after this.
  void clearHistory() noexcept;

  /// Gives a copy of the lines of the history, oldest first. Throws
  /// std::bad_alloc when the memory cannot be had.
  [[nodiscard]] std::vector<std::string> history() const;

  /// Gives the most lines the history keeps: setHistorySize()'s, 50 until it
  /// is called.
  [[nodiscard]] int historySize() const noexcept;

  /// Gives the number of lines the history holds now.
  [[nodiscard]] int historyCount() const noexcept;

  /// Replaces the history with the newest historySize() lines of the file
  /// at `path` (UTF-8, on Windows too), followed by the lines added since
  /// the last load or save. A missing file loads as an empty one. False,
  /// the history as it was, when the file cannot be read or holds what no
  /// history file does (a control byte, bytes that are not UTF-8, an entry
  /// longer than 16382 bytes; a directory, a FIFO, a file another user owns
  /// on POSIX systems): historyFailure() then says why. Throws
  /// std::bad_alloc when the memory cannot be had.
  bool loadHistory(std::string_view path);

  /// Saves the history to the file at `path` (UTF-8, on Windows too),
  /// creating it: the file's lines as they are now, then the lines added
  /// since the last load or save, the newest historySize() of them kept, so
  /// that two programs that save one file both keep their lines. The file
  /// holds one entry a line in UTF-8, a backslash, a line feed, a carriage
  /// return, any other control byte but the tab and a byte of no UTF-8
  /// character written as `\\`, `\n`, `\r` and `\xHH`; it is readable and writable by its owner
  /// alone (0600), and is written whole beside its place and then put there in one step, never left
  /// half written. A file `path`.lock beside it, left in place, is the lock that saves take; a save
  /// waits up to 5 seconds for another's. False, the file as it was, when it cannot be read, holds
  /// what no history file does, or cannot be replaced: historyFailure() then
  /// says why. Throws std::bad_alloc when the memory cannot be had.
  bool saveHistory(std::string_view path);

  /// Gives the reason the last loadHistory() or saveHistory() that gave
  /// false failed, for a person: the file, the cause and what would mend it,
  /// control bytes escaped. Empty before any failure.
  [[nodiscard]] std::string historyFailure() const;

  /// Hands back, and forgets, the input the console has read from a pipe or
  /// a file beyond the last line it delivered (it reads ahead in blocks), so
  /// that another reader can go on where the console stopped:
  /// `std::istringstream rest(console.takeReadAhead());` then what
  /// std::cin reads after it. Empty at a terminal, where nothing is read
  /// ahead, and when nothing was. Throws std::bad_alloc when the memory for
  /// the text cannot be had.
  std::string takeReadAhead();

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
  /// 0 when nothing arrives (the end of the input, a failed read). A line
  /// with no number at its start (an empty line, "abc", "- 5") sets fail().
  Console& read(long& value) noexcept;

  /// As read(long&), wrapping modulo 2^32 (the value parseInteger would give
  /// for the same digits and sign).
  Console& read(int& value) noexcept;

  /// Reads one line, of which the first 20 characters count, and takes the
  /// decimal number at its start: blanks, an optional sign, digits with at
  /// most one decimal point (a full stop), then an optional exponent (e, E,
  /// d or D, an optional sign, digits). Strict where parseReal is lenient:
  /// ',' is no decimal point here and a line that does not start with a
  /// number gives 0.0. The nearest double to the number written; one too
  /// large gives infinity, one too small 0. `value` is 0.0 when nothing
  /// arrives. A line with no number at its start (an empty line, ".",
  /// "inf") sets fail().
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

  /// Sets the whole style of the text written next: its colours (16, 256
  /// or true colours, or the terminal's own) and its emphases (bold, dim,
  /// italic, underline, reverse); what the style leaves out is the
  /// terminal's own. `console.setStyle(foreground(Colour::lightRed) |
  /// Emphasis::bold);` `console.setStyle({})` goes back to the terminal's
  /// own look. At a terminal, and at a Windows console that
  /// takes them, the style is an escape sequence written in order with the
  /// text; a console that takes none gets the nearest of its attributes
  /// (dim and italic have none). False, and nothing written, when the
  /// output is not a terminal or console, or when the environment variable
  /// NO_COLOR is set and not empty. The console's teardown puts the
  /// terminal's own look back, as for setAttribute().
  bool setStyle(const TextStyle& style) noexcept;

  /// Puts back the terminal's own colours, those text had before the
  /// program's first setAttribute(). True when the request was taken, false
  /// when the output is not a terminal or console. The console's teardown
  /// does the same when colours were set and not put back, at the return
  /// from main() and at exit(), so the shell does not go on in the program's
  /// colours.
  bool resetColours() noexcept;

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

  /// @name Completion and words
  /// What a line read at a terminal or a console offers beyond editing;
  /// without them Tab types a tab. Set them before reading, from the thread
  /// that reads.
  ///@{

  /// Makes Tab complete the word that ends at the cursor with what
  /// `complete` gives for it (see CompletionCallback): one candidate is put
  /// in whole with a blank after it; several, their longest common start;
  /// a second Tab lists them below the line in columns, sorted, asking first
  /// "Display all N possibilities? (y or n)" past 100, and then shows the
  /// prompt and the line again. No candidate rings the bell. A completion
  /// that throws offers nothing. It takes the place of the words' own
  /// completion; an empty one gives that back.
  void setCompletion(CompletionCallback complete);

  /// Hands the console the program's words (those of its `case
  /// "word"_code:` labels, or the array that cmdcode-vocab's header
  /// writes), compared as command codes compare them, ASCII letters in
  /// either case alike. With no completion set, Tab completes the line's
  /// first word to them; a first word alone that begins exactly one of them
  /// shows the rest of that word after the cursor, faint, never part of the
  /// line until Right or End at the line's end takes it in; and every word
  /// of the line that is one of them is shown in the style that
  /// setWordStyle() gives. The words are copied; an empty list takes them
  /// away. Throws std::bad_alloc when the memory for them cannot be had.
  void setWords(std::span<const std::string_view> words);

  /// The style the words of setWords() are shown in as they are typed;
  /// none (the terminal's own) until this is called. With NO_COLOR set and
  /// not empty, known words are shown plain and no hint is shown. The line
  /// read is the same whatever the style.
  void setWordStyle(const TextStyle& style);
  ///@}

  /// @name State
  /// As a stream keeps it.
  ///@{

  /// True when the last read met the end of the input (Ctrl+D at a
  /// terminal, the end of a pipe or a file) and delivered nothing.
  bool eof() const noexcept { return inputEnded_; }
  /// True once a write or a read has failed (a full disk, a closed
  /// descriptor, a pipe nobody reads, a directory as input); what it had was
  /// lost, and a failed read delivered nothing. It stays until clear(); the
  /// operations go on working all the same.
  bool bad() const noexcept { return ioFailed_; }
  /// True when a read gave no value: a number read found no number at the
  /// start of its line (the 0 it stored is no reading) since the last
  /// clear(), or eof(), or bad(). A number followed by other characters
  /// ("12abc") is a number found. As with std::cin, the failure stays until
  /// clear(); the reads go on working all the same.
  bool fail() const noexcept { return noNumber_ || inputEnded_ || ioFailed_; }
  /// Forgets the end of the input and the failures: eof(), bad() and fail()
  /// become false.
  void clear() noexcept { inputEnded_ = ioFailed_ = noNumber_ = false; }

  /// The same as !fail(): false once the input has ended, a write or read
  /// has failed, or a number read found no number:
  /// `while (console.read(line)) { ... }`, `if (!console.read(age)) { ... }`.
  explicit operator bool() const noexcept { return !fail(); }
  ///@}

 private:
  // Reads at most `capacity` characters of one line; returns their number.
  // A `secretMask` of 0 to 255 makes it a secret read shown as that mask.
  int readChars(char* buffer, int capacity, int secretMask = -1) noexcept;
  // Replaces `line` with one line read, as read(std::string&).
  void readString(std::string& line, int secretMask);
  // Writes `text` and a line end unless it ends with one.
  void putLine(std::string_view text) noexcept;
  // Gathers `count` bytes for the output; a failed hand-over makes bad().
  void put(const char* bytes, std::size_t count) noexcept;
  // put's two paths: the program's own thread alone, with no lock, and
  // under the lock once other threads print.
  void putAlone(const char* bytes, std::size_t count) noexcept;
  void putShared(const char* bytes, std::size_t count) noexcept;
  void drainOutput() noexcept;
  bool outputIsConsole() noexcept;
  void flushAtConsole() noexcept;
  void flushBeforeWaiting() noexcept;

  platform::Handle inputHandle_;
  platform::Handle outputHandle_;
  bool inputEnded_ = false;
  bool ioFailed_ = false;
  bool noNumber_ = false;
  // Set by a setAttribute() the terminal took, until resetColours().
  bool coloursChanged_ = false;
  // The input learnt at the first read, the output at the first write.
  enum class HandleKind : unsigned char { unknown, console, stream };
  HandleKind inputKind_ = HandleKind::unknown;
  HandleKind outputKind_ = HandleKind::unknown;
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

static const ConsoleLifetime kConsoleLifetime;

}  // namespace detail

/// "\n", the line end: `console.write(newline)`. The output writes it as
/// it is; a Windows console shows it as a line end.
extern CMDCODE_API const char* newline;
/// "\a", the bell: written, it rings the terminal's bell where it has one.
extern CMDCODE_API const char* bell;
/// "\t", the tab character.
extern CMDCODE_API const char* tab;

}  // namespace cmdcode
