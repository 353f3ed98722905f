/// @file
/// Operations on caller-owned, NUL-terminated 8-bit text, and the command code.
///
/// Lengths and counts are in bytes (characters of 8 bits); a text's length
/// does not count its terminator.
///
/// Pointers: every text given must be a terminated text, never null, unless
/// a function says otherwise; debug builds stop at a null one with a message
/// naming the function, release builds do not check.
///
/// Threads: every function here is reentrant. Calls from several threads at
/// once are safe on distinct buffers, and on a shared one that none of them
/// changes.
#pragma once

#include "cmdcode/detail/language_check.hpp"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "cmdcode/export.hpp"

namespace cmdcode {

/// The number of characters before the terminator. `text` is not null and
/// is only read.
CMDCODE_API std::int32_t textLength(const char* text) noexcept;

/// Copies at most `count` characters of `source` into `destination`, then
/// terminates `destination` after the last one copied, and returns the
/// number copied (the terminator not counted). The destination holds
/// `count` + 1 bytes (one byte for a count of 0 or below). A negative count
/// copies nothing and leaves the empty text, like a count of 0. Neither
/// pointer is null; `source` is read no further than its terminator or its
/// first `count` characters, and the two must not overlap.
CMDCODE_API std::int32_t copyText(const char* source, char* destination,
                                  std::int32_t count) noexcept;

/// Folds the ASCII letters `A`–`Z` of `text` to lower case, in place, up
/// to its terminator; bytes from 0x80 up are never letters. Returns `text`.
/// `text` is not null.
CMDCODE_API char* lowerText(char* text) noexcept;

/// Folds the ASCII letters `a`–`z` of `text` to upper case, in place, up to
/// its terminator; bytes from 0x80 up are never letters. Returns `text`.
/// `text` is not null.
CMDCODE_API char* upperText(char* text) noexcept;

/// lowerText limited to the first 16 characters of `text` (fewer when its
/// terminator comes first): the part of a word its command code reads.
/// `text` is not null.
CMDCODE_API void lowerTextHead(char* text) noexcept;

namespace detail {

// Only the first 16 characters of a word take part in its code.
inline constexpr int kCommandHeadLength = 16;

constexpr bool endsCommandWord(char c) noexcept {
  return c == '\0' || c == ' ' || c == ',' || c == '.' || c == ':' || c == '=';
}

constexpr char lowerAscii(char c) noexcept {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c;
}

}  // namespace detail

/// The 32-bit command code of the word at the start of `word`.
///
/// The word's first 16 characters, ASCII letters lower-cased, are packed
/// four to a 32-bit word (the first character in the lowest byte) and the
/// words combined by exclusive or. A word ends at NUL, ' ', ',', '.', ':'
/// or '=', or at the end of the view; the empty word has the code 0. A byte
/// from 0x80 up counts as a negative `char`: it sets every bit above its own
/// in its 32-bit word, so an odd number of such bytes makes the code
/// negative and an even number leaves it positive ("café", in UTF-8, is
/// 1016700618).
///
/// The characters viewed are only read, never changed, so the code of a
/// literal is a constant: `case commandCode("quit"):`.
[[nodiscard]] constexpr std::int32_t commandCode(std::string_view word) noexcept {
  std::uint32_t code = 0;
  for (std::size_t p = 0; p < word.size() && p < detail::kCommandHeadLength; ++p) {
    const char c = detail::lowerAscii(word[p]);
    if (detail::endsCommandWord(c)) {
      break;
    }
    // Widening with the sign makes a byte from 0x80 up set every bit above
    // its own, so the code of a word with such bytes depends on it.
    // NOLINTNEXTLINE(bugprone-signed-char-misuse): the sign widening is what the code is made of
    const auto widened = static_cast<std::uint32_t>(static_cast<signed char>(c));
    code ^= widened << (8 * (p % 4));
  }
  return static_cast<std::int32_t>(code);
}

/// The command code of a literal or other constant array of characters,
/// which is read, never written: the code of "quit" is a constant
/// expression. The array's last element is taken for its terminator.
/// (Without this, a literal would pick the in-place overload below.)
template <std::size_t Size>
[[nodiscard]] constexpr std::int32_t commandCode(const char (&word)[Size]) noexcept {
  return commandCode(std::string_view(word, Size - 1));
}

/// The same code for a writable, terminated text, which it changes: the
/// first 16 characters of the caller's buffer are lower-cased in place (as
/// by lowerTextHead), the word's delimiters and what follows them included.
/// Use the `std::string_view` form to leave the text as it is. Null gives 0,
/// and is the one null pointer this header accepts.
CMDCODE_API std::int32_t commandCode(char* text) noexcept;

/// The `_code` literal: `using namespace cmdcode::literals;` (or
/// `using namespace cmdcode;`) brings it in.
inline namespace literals {

/// `"quit"_code` is commandCode("quit"), always computed at compile time.
consteval std::int32_t operator""_code(const char* word, std::size_t length) {
  return commandCode(std::string_view(word, length));
}

}  // namespace literals

/// The words of `words` nearest to `word`, for a "did you mean" after a
/// word the program does not know: those at most `maxDistance` edits away,
/// nearest first and, at one distance, in the order of `words`.
///
/// An edit puts in, takes out or replaces one character, or swaps two that
/// stand side by side (the Damerau-Levenshtein distance, each character
/// edited at most once). Characters are those of UTF-8, a byte that starts
/// none counting as one; ASCII letters compare in either case alike, as
/// command codes do, so a word that differs from `word` only in case is at
/// distance 0. A negative `maxDistance` finds none. The views returned are
/// those of `words`. Throws std::bad_alloc when the memory for the result
/// cannot be had.
CMDCODE_API std::vector<std::string_view> nearestWords(std::string_view word,
                                                       std::span<const std::string_view> words,
                                                       int maxDistance = 2);

}  // namespace cmdcode
