// The text of a 32-bit magnitude from groups of three digits, each read
// whole from a table. Defined in the header so that the renderings built on
// it inline at the call site. Not part of the API.
//
// Three classes: up to 2, 3 to 6, and 7 to 10 digits. Where numbers of
// every length follow one another, each test of the length that goes the
// wrong way costs more than writing a number; on lengths spread evenly a
// chain of tests over five classes goes the wrong way 0.8 times a number,
// over three 0.6. Within a class nothing is tested: the leading group comes
// from a table that gives its digits without leading zeros and their count,
// and the groups after it, three digits and a terminator each, are stored
// at places moved by that count, each store writing over the byte the one
// before it spent on its count or terminator. No store reaches past the
// terminator. The divisions are multiplications by a reciprocal, exact for
// the ranges used (shown where they are defined).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "cmdcode/detail/decimal_digits.hpp"

namespace cmdcode::detail {

// 0 to 999 as a leading group: its digits without leading zeros in the low
// bytes, first digit lowest, and their count (0 for 0) in the top byte.
constexpr std::array<std::uint32_t, 1000> leadingGroupTable() {
  std::array<std::uint32_t, 1000> table{};
  for (std::uint32_t group = 0; group < table.size(); ++group) {
    const std::uint32_t count = group >= 100 ? 3 : group >= 10 ? 2 : group >= 1 ? 1 : 0;
    std::uint32_t entry = count << 24;
    std::uint32_t rest = group;
    for (std::uint32_t place = count; place > 0; --place, rest /= 10) {
      entry |= ('0' + rest % 10) << (8 * (place - 1));
    }
    table[group] = entry;
  }
  return table;
}
inline constexpr std::array<std::uint32_t, 1000> kLeadingGroups = leadingGroupTable();

// 0 to 999 as three digits, leading zeros kept, and a terminator.
constexpr std::array<std::uint32_t, 1000> fullGroupTable() {
  std::array<std::uint32_t, 1000> table{};
  for (std::uint32_t group = 0; group < table.size(); ++group) {
    table[group] = ('0' + group / 100) | ('0' + group / 10 % 10) << 8 | ('0' + group % 10) << 16;
  }
  return table;
}
inline constexpr std::array<std::uint32_t, 1000> kFullGroups = fullGroupTable();

inline void store32(char* at, std::uint32_t bytes) { std::memcpy(at, &bytes, 4); }

// n / 1000 for n below 10^6. 274877907 = ceil(2^38 / 1000) exceeds
// 2^38 / 1000 by 0.056, so the product over 2^38 exceeds n / 1000 by less
// than 10^6 * 0.056 / 2^38 < 10^-6: too little to carry the quotient past
// the next whole number, which lies at least 1/1000 above.
inline std::uint32_t thousandsOf(std::uint32_t n) {
  return static_cast<std::uint32_t>((std::uint64_t{n} * 274877907) >> 38);
}

// n / 10^6 for any 32-bit n. 2251799814 = ceil(2^51 / 10^6) exceeds
// 2^51 / 10^6 by 0.315: an excess below 2^32 * 0.315 / 2^51 < 10^-6 * 0.61,
// where the next whole number lies at least 10^-6 above. The product stays
// below 2^64.
inline std::uint32_t millionsOf(std::uint32_t n) {
  return static_cast<std::uint32_t>((std::uint64_t{n} * 2251799814) >> 51);
}

// The digits of n, 100 to 999999, and a terminator; the number of digits,
// or 0 (writing nothing) when they do not fit in `size` bytes.
inline int writeThreeToSix(std::uint32_t n, char* buffer, std::int32_t size) {
  const std::uint32_t thousands = thousandsOf(n);
  const std::uint32_t head = kLeadingGroups[thousands];
  const int headDigits = static_cast<int>(head >> 24);
  if (headDigits + 4 > size) {
    return 0;
  }
  store32(buffer, head);
  store32(buffer + headDigits, kFullGroups[n - thousands * 1000]);
  return headDigits + 3;
}

// The same for n of 1000000 and up.
inline int writeSevenToTen(std::uint32_t n, char* buffer, std::int32_t size) {
  const std::uint32_t millions = millionsOf(n);
  const std::uint32_t belowMillion = n - millions * 1000000;
  const std::uint32_t thousands = thousandsOf(belowMillion);
  const std::uint32_t billions = thousandsOf(millions);
  const std::uint32_t millionsGroup = millions - billions * 1000;
  // Below 10^9 the head is the millions' group without leading zeros; from
  // 10^9 on, the billions' digit and that group whole. Chosen by a mask: as
  // a conditional it became a branch, which went the wrong way a tenth of
  // the time in a loop of random lengths.
  const std::uint32_t tenDigits = 0u - static_cast<std::uint32_t>(billions != 0);
  const std::uint32_t shortHead = kLeadingGroups[millionsGroup];
  const std::uint32_t longHead = ('0' + billions) | kFullGroups[millionsGroup] << 8;
  const std::uint32_t head = (longHead & tenDigits) | (shortHead & ~tenDigits);
  const int headDigits = static_cast<int>(((shortHead >> 24) & ~tenDigits) | (4 & tenDigits));
  if (headDigits + 7 > size) {
    return 0;
  }
  store32(buffer, head);
  store32(buffer + headDigits, kFullGroups[thousands]);
  store32(buffer + headDigits + 3, kFullGroups[belowMillion - thousands * 1000]);
  return headDigits + 6;
}

// The digits of any n and a terminator from `buffer` on; the number of
// digits, or 0 (writing nothing) when they do not fit in `size` bytes.
inline int writeDecimal(std::uint32_t n, char* buffer, std::int32_t size) {
  // Small magnitudes are the common case: the shortest path, laid out first,
  // and within it two digits, nine times as many values as one, falling
  // through with every store at a fixed place (one call at a time, 5 to 15%
  // faster than a count that places the terminator).
  if (n < 100) [[likely]] {
    if (n >= 10) [[likely]] {
      if (size < 3) {
        return 0;
      }
      writeDigitPair(n, buffer);
      buffer[2] = '\0';
      return 2;
    }
    if (size < 2) {
      return 0;
    }
    buffer[0] = static_cast<char>('0' + n);
    buffer[1] = '\0';
    return 1;
  }
  if (n < 1000000) {
    return writeThreeToSix(n, buffer, size);
  }
  return writeSevenToTen(n, buffer, size);
}

}  // namespace cmdcode::detail
