// The one UTF-8 decoder the editor, its key reader and the window title
// share: each relies on it to take well-formed characters whole and to give
// back every broken byte on its own.
#include "text/utf8.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

using cmdcode::chars::announcedLength;
using cmdcode::chars::decodeUtf8;
using cmdcode::chars::isContinuation;
using cmdcode::chars::kInvalid;

struct DecodeCase {
  const char* what;
  std::string_view bytes;
  char32_t point;
  int length;
};

TEST(Utf8, DecodesTheFirstCharacterOrRejectsOneByte) {
  using namespace std::string_view_literals;
  const DecodeCase cases[] = {
      {"ASCII", "a", U'a', 1},
      {"NUL", "\0"sv, 0, 1},
      {"the last one-byte point", "\x7f", 0x7F, 1},
      {"the first two-byte point", "\xc2\x80", 0x80, 2},
      {"the last two-byte point", "\xdf\xbf", 0x7FF, 2},
      {"the first three-byte point", "\xe0\xa0\x80", 0x800, 3},
      {"just below the surrogates", "\xed\x9f\xbf", 0xD7FF, 3},
      {"just above the surrogates", "\xee\x80\x80", 0xE000, 3},
      {"the last three-byte point", "\xef\xbf\xbf", 0xFFFF, 3},
      {"the first four-byte point", "\xf0\x90\x80\x80", 0x10000, 4},
      {"the last point", "\xf4\x8f\xbf\xbf", 0x10FFFF, 4},
      {"only the first character", "\xc3\xa9x", 0xE9, 2},
      // Overlong forms: a point written with more bytes than it needs.
      {"overlong NUL", "\xc0\x80", kInvalid, 1},
      {"overlong in two bytes", "\xc1\xbf", kInvalid, 1},
      {"overlong in three bytes", "\xe0\x80\x80", kInvalid, 1},
      {"overlong U+07FF", "\xe0\x9f\xbf", kInvalid, 1},
      {"overlong in four bytes", "\xf0\x80\x80\x80", kInvalid, 1},
      {"overlong U+FFFF", "\xf0\x8f\xbf\xbf", kInvalid, 1},
      // Surrogates belong to UTF-16 alone.
      {"the first surrogate", "\xed\xa0\x80", kInvalid, 1},
      {"the last surrogate", "\xed\xbf\xbf", kInvalid, 1},
      // Past U+10FFFF, and the five- and six-byte forms of old, one of which
      // would land inside Unicode if its lead's bits were read as a
      // four-byte lead's.
      {"U+110000", "\xf4\x90\x80\x80", kInvalid, 1},
      {"lead F5", "\xf5\x80\x80\x80", kInvalid, 1},
      {"lead F7", "\xf7\xbf\xbf\xbf", kInvalid, 1},
      {"five-byte form", "\xf8\x88\x80\x80\x80", kInvalid, 1},
      {"six-byte form", "\xfc\x84\x80\x80\x80\x80", kInvalid, 1},
      {"byte FE", "\xfe", kInvalid, 1},
      {"byte FF", "\xff", kInvalid, 1},
      // Continuation bytes with no lead.
      {"lone 80", "\x80", kInvalid, 1},
      {"lone BF", "\xbf", kInvalid, 1},
      {"continuation after a character", "\x80\xc3\xa9", kInvalid, 1},
      // Cut short: by the end of the bytes, by a terminator, by another byte.
      {"two-byte lead at the end", "\xc3", kInvalid, 1},
      {"three bytes cut after two", "\xe4\xb8", kInvalid, 1},
      {"four bytes cut after three", "\xf0\x9f\x98", kInvalid, 1},
      {"cut by a terminator", "\xe4\0\xad"sv, kInvalid, 1},
      {"cut by ASCII", "\xe4x\xad", kInvalid, 1},
      {"cut by ASCII at the end", "\xf0\x9f\x98x", kInvalid, 1},
      {"cut by another lead", "\xc3\xc3\xa9", kInvalid, 1},
  };
  for (const DecodeCase& c : cases) {
    const auto decoded = decodeUtf8(c.bytes);
    EXPECT_EQ(decoded.point, c.point) << c.what;
    EXPECT_EQ(decoded.length, c.length) << c.what;
  }
}

// Written apart from the decoder, from the encoding's bit layout alone.
std::string encoded(char32_t point) {
  const auto byte = [](char32_t bits) { return static_cast<char>(bits); };
  if (point < 0x80) {
    return {byte(point)};
  }
  if (point < 0x800) {
    return {byte(0xC0 | point >> 6), byte(0x80 | (point & 0x3F))};
  }
  if (point < 0x10000) {
    return {byte(0xE0 | point >> 12), byte(0x80 | (point >> 6 & 0x3F)),
            byte(0x80 | (point & 0x3F))};
  }
  return {byte(0xF0 | point >> 18), byte(0x80 | (point >> 12 & 0x3F)),
          byte(0x80 | (point >> 6 & 0x3F)), byte(0x80 | (point & 0x3F))};
}

TEST(Utf8, DecodesEveryScalarValueWhole) {
  int wrong = 0;
  for (char32_t point = 0; point <= 0x10FFFF; ++point) {
    if (point == 0xD800) {
      point = 0xE000;
    }
    const std::string bytes = encoded(point);
    const auto decoded = decodeUtf8(bytes);
    if (decoded.point != point || decoded.length != static_cast<int>(bytes.size())) {
      if (++wrong <= 5) {
        ADD_FAILURE() << "U+" << std::hex << static_cast<unsigned>(point) << " gave "
                      << static_cast<unsigned>(decoded.point) << " in " << decoded.length
                      << " bytes";
      }
    }
  }
  EXPECT_EQ(wrong, 0);
}

// The key reader frames a character by these two before the editor decodes
// it: it must never wait for more than four bytes, nor take a lead for a
// continuation.
TEST(Utf8, FramesASequenceByItsLead) {
  struct FrameCase {
    unsigned char byte;
    int length;
    bool continuation;
  };
  const FrameCase cases[] = {
      {0x00, 1, false}, {0x7F, 1, false}, {0x80, 1, true},  {0xBF, 1, true},
      {0xC0, 2, false}, {0xDF, 2, false}, {0xE0, 3, false}, {0xEF, 3, false},
      {0xF0, 4, false}, {0xF7, 4, false}, {0xF8, 4, false}, {0xFF, 4, false},
  };
  for (const FrameCase& c : cases) {
    EXPECT_EQ(announcedLength(c.byte), c.length) << std::hex << unsigned{c.byte};
    EXPECT_EQ(isContinuation(c.byte), c.continuation) << std::hex << unsigned{c.byte};
  }
}

}  // namespace
