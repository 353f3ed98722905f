/// @file
/// Plain-text exchange with the system clipboard. The clipboard is held open
/// only inside each call; a clipboard that another process holds makes the
/// call fail at once. Which clipboard is reached (Wayland, X11, Windows, or
/// a file store of the user's own) is said by clipboardReach; why a call
/// failed, by clipboardFailure.
///
/// Threads: every function here may be called from any thread, at the same
/// time as any other. A call holds the clipboard for the thread that made it,
/// and a call that meets the clipboard held by another thread of the process
/// fails at once, just as when another process holds it: a thread that must
/// get its text through tries again. The buffers handed to a call must not be
/// changed by another thread while the call runs.
#pragma once

#include "cmdcode/detail/language_check.hpp"

#include <cstdint>
#include <string>
#include <string_view>

#include "cmdcode/export.hpp"

namespace cmdcode {

/// Replaces the clipboard's content with exactly `length` bytes of `text`,
/// which is only read. The clipboard's text ends at the first NUL among
/// them. False when the clipboard could not be opened, the memory not had,
/// or the text not taken. `text` may be null with a length of 0 (the empty
/// text); a null text with a length above 0, or a negative length, is
/// refused: false, the clipboard emptied.
[[nodiscard]] CMDCODE_API bool clipboardSetText(const char* text, std::int32_t length);

/// Replaces the clipboard's content with `text`, up to its first NUL:
/// `clipboardSetText("hello")`, `clipboardSetText(line)` for a std::string.
/// The text is UTF-8, as the clipboard's text is on every platform (on
/// Windows it goes as CF_UNICODETEXT; bytes that are no UTF-8 go as they
/// are, as CF_TEXT). False as for the form above, and for a text longer
/// than 2 GiB, which leaves the clipboard alone.
[[nodiscard]] CMDCODE_API bool clipboardSetText(std::string_view text);

/// Replaces `result` with a copy of the clipboard's text, taken while the
/// clipboard is open. False, and `result` untouched, when there is no text
/// or the clipboard is held. On X11 the text comes from the program that
/// holds the clipboard, which is given 5 seconds to answer and one more for
/// each MiB it has delivered: the call gives up after 30 seconds at most,
/// whatever that program does.
[[nodiscard]] CMDCODE_API bool clipboardGetText(std::string& result);

/// copyText of the clipboard's text into `destination`: at most `count`
/// bytes and a terminator, so the destination holds `count` + 1 bytes and
/// is not null (debug builds stop at a null one with a message naming the
/// function). Returns the number of bytes copied; 0, with the destination
/// untouched, when there is no text to be had.
[[nodiscard]] CMDCODE_API std::int32_t clipboardCopyText(char* destination, std::int32_t count);

/// Empties the clipboard. False when it could not be opened.
[[nodiscard]] CMDCODE_API bool clipboardClear();

/// What the clipboard calls reach in this session.
struct ClipboardReach {
  /// False when that is no clipboard that other programs paste from, although
  /// nothing asked for that: no display, or no program to reach it. The text
  /// set is then kept where only programs of this library read it, or nowhere.
  bool pasteable = false;
  /// The clipboard tried, for a person ("the Wayland clipboard through
  /// wl-copy"); when it is not pasteable, also why and how to get one.
  std::string description;
  /// Settings that are not as they should be although the clipboard may
  /// work: a clipboard choice that is not understood and ignored, a
  /// clipboard folder refused; "" when there are none. For a person.
  std::string notice;
};

/// What the next clipboard call would reach, found by looking at the
/// session as that call would: cheap, but not free (it may search PATH for
/// a clipboard program). Holds nothing.
[[nodiscard]] CMDCODE_API ClipboardReach clipboardReach();

/// Why the calling thread's last clipboard call that gave false or 0 failed,
/// for a person: what failed, why, and what would mend it, with values from
/// the environment escaped.
[[nodiscard]] CMDCODE_API std::string clipboardFailure();

}  // namespace cmdcode
