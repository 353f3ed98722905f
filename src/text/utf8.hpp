// Characters out of UTF-8 bytes, for every part of the library that reads
// them: the line editor, its key reader, the window title. Internal to the
// library; no OS header, so that every build has it.
#pragma once

#include <string_view>

namespace cmdcode::chars {

inline constexpr char32_t kInvalid = 0xFFFFFFFF;

struct Utf8Char {
  char32_t point;  // kInvalid for a byte that starts no well-formed character
  int length;      // bytes taken: 1 for an invalid byte
};

// The character at the start of `bytes` (not empty). Overlong forms,
// surrogates, points past U+10FFFF and cut sequences are invalid, one byte
// at a time, so that a reader skips a broken byte and finds the next
// character at the byte after it.
Utf8Char decodeUtf8(std::string_view bytes);

// Whether `byte` goes on with a sequence (10xxxxxx) rather than starting one.
constexpr bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The bytes of the sequence that `lead` starts, itself included, as its high
// bits announce it: 1 for ASCII and for a continuation byte met on its own,
// 2 for 110xxxxx, 3 for 1110xxxx, 4 for 11110xxx. F8-FF, which start nothing
// in UTF-8, count 4 as well, so that a reader taking bytes as they come
// never waits for more than the longest character. Whether the sequence is
// well formed is decodeUtf8's to say.
constexpr int announcedLength(unsigned char lead) {
  return lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
}

}  // namespace cmdcode::chars
