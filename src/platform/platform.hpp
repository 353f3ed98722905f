// The one interface between the library's modules and the operating system.
// cmdcode/platform/posix and cmdcode/platform/win32 each implement all of it;
// the build picks one. Internal to the library.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "cmdcode/detail/handle.hpp"

namespace cmdcode::platform {

// --- Console attachment -----------------------------------------------------

// Makes sure the process has a console (no effect where it has one).
void attachConsole();
// Detaches the process from its console.
void detachConsole();
Handle standardInput();
Handle standardOutput();

// --- Console text -----------------------------------------------------------

// Writes every byte, to a console, a file or a pipe alike: partial writes and
// interruptions are retried until all is out or the output fails. False when
// the output failed (a full disk, a closed descriptor, a pipe nobody reads).
bool writeAll(Handle output, const char* bytes, std::int32_t count);

// Whether C stdio's stdout holds bytes it has not written yet: the console
// writes them out before its own, so that the two keep the order in which
// they were written. False where the C library does not tell.
bool stdioHasPending();

// Discards the input typed ahead at a console. Input from a pipe or a file
// is never discarded.
void discardTypeAhead(Handle input);

// One line-mode read: waits for a line and delivers at most `capacity` of
// its characters, a complete line ending in CR LF. From a pipe or a file, and
// from a Windows console, whatever of the line does not fit is dropped; a
// POSIX terminal keeps it until the next discardTypeAhead, which every
// console read calls first. Returns the number delivered, kEndOfInput when
// the input has ended and nothing was delivered, or kReadFailed when the
// input could not be read (a directory, an I/O error) and nothing was.
inline constexpr std::int32_t kEndOfInput = -1;
inline constexpr std::int32_t kReadFailed = -2;
std::int32_t readLine(Handle input, char* buffer, std::int32_t capacity);

// readLine for a secret (a password): at a terminal or a console the line is
// edited as usual but shown as nothing (`mask` 0) or as one `mask` a
// character, and it is neither recalled in nor added to the history; where
// the line is not edited (a dumb terminal, a console without key events) it
// is read with the echo off. From a pipe or a file, as readLine.
std::int32_t readSecretLine(Handle input, char* buffer, std::int32_t capacity, char mask);

// Whether `handle` is a console: a terminal on POSIX, a console on Windows.
// The console asks once, so that reading a pipe or a file line by line costs
// no question to the system per line.
bool isConsoleHandle(Handle handle);
// readLine for an input known not to be a console (a pipe or a file); it
// does not ask again.
std::int32_t readStreamLine(Handle input, char* buffer, std::int32_t capacity);

// How many lines a console keeps for recalling in its line reads (0: none).
// The line editor's history, on both platforms.
void setLineHistorySize(std::int32_t entries);

// --- Private files ----------------------------------------------------------
// Files of the user's own that the library reads whole and replaces whole
// (the history file). Paths are UTF-8, on Windows too. A call that fails
// says why in `cause`, in the system's words.

enum class FileOutcome : unsigned char {
  done,
  missing,     // no file by that name
  notRegular,  // a directory, a FIFO, a device: nothing to read lines from
  otherOwner,  // a file another user owns, which may be planted
  denied,      // the system refused access
  busy,        // another program held the lock the whole time allowed
  failed,      // anything else
};

// Opens the regular file at `path` for reading, never waiting on it (a FIFO
// does not block the open), and refuses anything else.
FileOutcome openPrivateFile(const std::string& path, Handle& file, std::string& cause);
// Reads up to `capacity` bytes; 0 at the end, -1 when the read failed.
std::int32_t readPrivateFile(Handle file, char* bytes, std::int32_t capacity, std::string& cause);
void closePrivateFile(Handle file);

// Takes the lock that saves of the file at `path` share, waiting a few
// seconds at most for another program to let it go. The lock is a file of
// its own beside it (`path` + ".lock"), made when missing and never
// removed, since the file itself is replaced by each save.
FileOutcome lockPrivateFile(const std::string& path, Handle& lock, std::string& cause);
void unlockPrivateFile(Handle lock);

// Writes `count` bytes to a new file beside `path`, readable and writable by
// the user alone (0600), and puts it in `path`'s place in one step: a reader
// finds the old file or the new one, whole, never a part. On failure `path`
// is as it was and the new file is gone.
FileOutcome replacePrivateFile(const std::string& path, const char* bytes, std::size_t count,
                               std::string& cause);

// --- Screen control ---------------------------------------------------------

// Each gives false when the request is refused: output not a terminal or
// console, a position or rectangle outside what the screen allows.
bool setCursorPosition(Handle output, std::int16_t x, std::int16_t y);
bool setTextAttribute(Handle output, std::uint16_t attribute);
// Puts back the colours the output had before the first setTextAttribute:
// the terminal's own colours, or the attribute a console had then.
bool resetTextAttribute(Handle output);
// How text styles reach the output: as escape sequences written with the
// text, as console attributes set by a call (a Windows console that takes
// no sequences), or not at all (a file, a pipe, a dumb terminal).
enum class StyleSupport : unsigned char { none, sequences, attributes };
StyleSupport styleSupport(Handle output);
// The attribute the output had before the first setTextAttribute: the
// colours a style's default ones stand for on an attribute console.
std::uint16_t originalAttribute(Handle output);
bool setWindowRect(Handle output, std::int16_t left, std::int16_t top, std::int16_t right,
                   std::int16_t bottom);
// Acts on the process's console or controlling terminal, whatever standard
// output is.
bool setTitle(const char* title);
// Blank screen, cursor in the top-left cell.
void clearScreen();
// Waits for one key read straight from the keyboard, without echo and with
// Ctrl+C as a plain key; an extended key gives a lead code now and its second
// code at the next call. Returns the code, or -1 at once without a keyboard.
int waitForKey();

// --- Clipboard --------------------------------------------------------------
// A clipboard operation runs between openClipboard (true when this process
// now holds the clipboard) and closeClipboard, which is called on every path,
// also when the open failed.

bool clipboardHasText();  // asked without opening
bool openClipboard();
void closeClipboard();
void emptyClipboard();
// Hands `length` bytes plus a terminator to the clipboard as its text; false
// when the memory for it could not be had or the clipboard did not take it,
// and for bytes that cannot be read (a negative length, or none given).
bool putClipboardText(const char* bytes, std::int32_t length);
// The clipboard's text, up to its first NUL; false when there is none.
bool readClipboardText(std::string& text);

// Names the clipboard the operations reach in this session, for a person.
// False when that is not one that other programs paste from although
// nothing asked for that; the description then says how to get one. The
// notice names settings that are ignored or refused, "" when none are.
bool describeClipboard(std::string& description, std::string& notice);

// Why the calling thread's last clipboard operation failed, for a person.
std::string clipboardFailure();

}  // namespace cmdcode::platform
