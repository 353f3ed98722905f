// The whole text, sign column and terminator included, of every signed
// value from -99 to 99, ready to store: the commonest numbers then take one
// table read and two stores, with no test of their sign or of their length,
// which follow no pattern a processor learns when numbers of either sign and
// of one or two digits are written one after another. Defined in the header
// so that the renderings built on it inline at the call site. Not part of
// the API.
//
// An entry holds a text of 3 or 4 bytes as two 16-bit words: its first two
// bytes, and its last two, which belong `offset` bytes further on (offset
// 1 or 2: the text's length less 2, kept in bits 32 and up). For a text of
// 3 bytes the two words overlap by one byte, so that the stores never write
// past the terminator.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace cmdcode::detail {

// The entry of the text of `value`, -99 to 99, after its sign column.
constexpr std::uint64_t shortSignedEntry(int value) {
  char text[4] = {};
  int length = 0;
  text[length++] = value < 0 ? '-' : ' ';
  const int magnitude = value < 0 ? -value : value;
  if (magnitude >= 10) {
    text[length++] = static_cast<char>('0' + magnitude / 10);
  }
  text[length++] = static_cast<char>('0' + magnitude % 10);
  ++length;  // the terminator, already in place
  const int offset = length - 2;
  const auto byte = [&text](int at) {
    return static_cast<std::uint64_t>(static_cast<unsigned char>(text[at]));
  };
  return byte(0) | byte(1) << 8 | byte(offset) << 16 | byte(offset + 1) << 24 |
         static_cast<std::uint64_t>(offset) << 32;
}

inline constexpr int kShortSignedBias = 99;  // the entry of a value is at value + 99

constexpr std::array<std::uint64_t, 2 * kShortSignedBias + 1> shortSignedTable() {
  std::array<std::uint64_t, 2 * kShortSignedBias + 1> table{};
  for (std::size_t i = 0; i < table.size(); ++i) {
    table[i] = shortSignedEntry(static_cast<int>(i) - kShortSignedBias);
  }
  return table;
}

inline constexpr std::array<std::uint64_t, 2 * kShortSignedBias + 1> kShortSignedTexts =
    shortSignedTable();

// The longest text of the table, terminator included.
inline constexpr std::int32_t kShortSignedLongest = 4;

// Writes the text of `entry` into the `size` bytes of `buffer` and returns
// its length less the terminator, or returns 0, writing nothing, when it
// does not fit. With room known for the longest text, as it is for most
// callers' buffers, no test of the entry's length is made.
inline std::int32_t writeShortText(std::uint64_t entry, char* buffer, std::int32_t size) {
  const std::size_t offset = entry >> 32;
  if ((size < kShortSignedLongest) && (static_cast<std::int32_t>(offset) + 2 > size)) {
    return 0;
  }
  const auto head = static_cast<std::uint16_t>(entry);
  const auto tail = static_cast<std::uint16_t>(entry >> 16);
  std::memcpy(buffer, &head, 2);
  std::memcpy(buffer + offset, &tail, 2);
  return static_cast<std::int32_t>(offset) + 1;
}

}  // namespace cmdcode::detail
