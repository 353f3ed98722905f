// Operations on caller-owned, NUL-terminated 8-bit text, and the command code.
//
// Pointers: every text given must be a terminated text, never null, unless
// a function says otherwise; debug builds stop at a null one with a message
// naming the function, release builds do not check.
//
// Threads: every function here is reentrant. Calls from several threads at
// once are safe on distinct buffers, and on a shared one that none of them
// changes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "cmdcode/export.hpp"

namespace cmdcode {

// Number of characters before the terminator. `text` is not null.
CMDCODE_API std::int32_t textLength(const char* text) noexcept;

// Copies at most `count` characters of `source`, terminator included, then
// terminates `destination` at the number copied and returns that number. The
// destination holds count + 1 bytes (one byte for a count of 0 or below). A
// negative count copies nothing and leaves the empty text, like a count of 0.
// Neither pointer is null; `source` is read no further than its terminator
// or its first `count` characters.
CMDCODE_API std::int32_t copyText(const char* source, char* destination,
                                  std::int32_t count) noexcept;

// ASCII case folding in place; bytes from 0x80 up are never letters. `text`
// is not null.
CMDCODE_API char* lowerText(char* text) noexcept;
CMDCODE_API char* upperText(char* text) noexcept;

// lowerText limited to the first 16 characters. `text` is not null.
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

// The 32-bit code of the word at the start of `word`: its first 16
// characters, lower-cased, packed four to a 32-bit word (the first character
// in the lowest byte) and combined by exclusive or. A word ends at NUL, ' ',
// ',', '.', ':' or '=', or at the end of the view. `word` is left as it is,
// so the code of a literal is a constant: `case commandCode("quit"):`.
[[nodiscard]] constexpr std::int32_t commandCode(std::string_view word) noexcept {
  std::uint32_t code = 0;
  for (std::size_t p = 0; p < word.size() && p < detail::kCommandHeadLength; ++p) {
    const char c = detail::lowerAscii(word[p]);
    if (detail::endsCommandWord(c)) break;
    // Widening with the sign makes a byte from 0x80 up set every bit above
    // its own, so the code of a word with such bytes depends on it.
    const auto widened = static_cast<std::uint32_t>(static_cast<signed char>(c));
    code ^= widened << (8 * (p % 4));
  }
  return static_cast<std::int32_t>(code);
}

// A literal or other constant array is read, never written: the code of
// "quit" is a constant expression. (Without this, a literal would pick the
// in-place overload below.)
template <std::size_t Size>
[[nodiscard]] constexpr std::int32_t commandCode(const char (&word)[Size]) noexcept {
  return commandCode(std::string_view(word, Size - 1));
}

// The same code for a writable text, whose first 16 characters are
// lower-cased in place. Null gives 0, and is the one null pointer this
// header accepts.
CMDCODE_API std::int32_t commandCode(char* text) noexcept;

inline namespace literals {

// "quit"_code is commandCode("quit"), always computed at compile time.
consteval std::int32_t operator""_code(const char* word, std::size_t length) {
  return commandCode(std::string_view(word, length));
}

}  // namespace literals

}  // namespace cmdcode
