// The text of a 32-bit magnitude written from the left, two digits at a
// time, each pair read from a fixed-point image of the magnitude rather than
// by dividing. Defined in the header so that the renderings built on it
// inline at the call site. Not part of the API.
//
// How a pair is read: with the magnitude n scaled by c = ceil(2^57 / 10^e),
// the bits of n * c above bit 57 are n / 10^e and the 57 bits below are its
// fraction; that fraction times 100 carries the two digits that follow into
// the bits above 57 again. Rounding c up makes the fraction too large by
// n * (c - 2^57 / 10^e) / 2^57, which stays below 10^-e, too little to move a
// digit, for every 32-bit n and every e used here (the closest case: for
// e = 8, c exceeds 2^57 / 10^8 by 0.242, and 2^32 * 0.242 < 2^57 / 10^8). The
// bits above the 64th that the product loses for small e are integer digits
// nobody reads. The characters are put together as a little-endian word.
//
// How it stays fast in a loop of values of every length, where no branch on
// the length can be predicted: the magnitudes fall into four classes (up to
// 2, 4, 8 and 10 digits), and within a class the pairs of all its places are
// worked out whatever the length, which then only shifts the text and moves
// the stores.
#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "cmdcode/detail/decimal_digits.hpp"

namespace cmdcode::detail {

inline constexpr int kFractionBits = 57;
inline constexpr std::uint64_t kFractionMask = (std::uint64_t{1} << kFractionBits) - 1;

// ceil(2^57 / 10^exponent).
consteval std::uint64_t fixedPointScale(int exponent) {
  std::uint64_t power = 1;
  for (int i = 0; i < exponent; ++i) power *= 10;
  return ((std::uint64_t{1} << kFractionBits) + power - 1) / power;
}

// The fraction bits times 100. A constant factor becomes three address and
// shift operations; one multiplication is fewer instructions, so on x86-64
// the factor is hidden from the optimiser.
inline std::uint64_t times100(std::uint64_t scaled) {
  std::uint64_t hundred = 100;
#if defined(__GNUC__) && defined(__x86_64__)
  asm("" : "+r"(hundred));
#endif
  return (scaled & kFractionMask) * hundred;
}

// The characters of the pair 0 to 99 at the top of `scaled`, the first in
// the lower byte: the order in which they stand in memory.
inline std::uint64_t pairCharacters(std::uint64_t scaled) {
  std::uint16_t characters;
  std::memcpy(&characters, kDigitPairs + 2 * (scaled >> kFractionBits), 2);
  return characters;
}

inline void store32(char* at, std::uint64_t bytes) {
  const auto low = static_cast<std::uint32_t>(bytes);
  std::memcpy(at, &low, 4);
}

// Writes the digits of n and a terminator from `buffer + lead` on, when
// they and the `lead` bytes before them fit in the `size` bytes of `buffer`;
// returns the number of digits, or 0 (writing nothing) when they do not fit.
// The digits' place is worked out only once the room is known: a null buffer
// has none.
inline int writeDecimal(std::uint32_t n, char* buffer, int lead, std::int32_t size) {
  // Small magnitudes are the common case: the shortest path, laid out first.
  if (n < 100) [[likely]] {
    const int digits = n < 10 ? 1 : 2;
    if (lead + digits + 1 > size) return 0;
    char* const out = buffer + lead;
    writeDigitsBackward(n, out + digits - 1);
    out[digits] = '\0';
    return digits;
  }
  if (n < 10000) {
    const int digits = n < 1000 ? 3 : 4;
    if (lead + digits + 1 > size) return 0;
    char* const out = buffer + lead;
    const std::uint64_t scaled = n * fixedPointScale(2);
    const std::uint64_t four = pairCharacters(scaled) | pairCharacters(times100(scaled)) << 16;
    store32(out, four >> (8 * (4 - digits)));
    out[digits] = '\0';
    return digits;
  }
  if (n < 100000000) {
    // Eight places, the leading zeros as '0' characters: they are skipped
    // by finding the first character that is not '0'.
    std::uint64_t scaled = n * fixedPointScale(6);
    std::uint64_t eight = pairCharacters(scaled);
    for (int shift = 16; shift < 64; shift += 16) {
      scaled = times100(scaled);
      eight |= pairCharacters(scaled) << shift;
    }
    // From 10^4 on there are three leading zeros at most; saying so lets the
    // compiler see that no store below starts before `out`.
    const unsigned zeroBits =
        std::min(static_cast<unsigned>(std::countr_zero(eight ^ 0x3030303030303030ull)) & ~7u, 24u);
    const int digits = 8 - static_cast<int>(zeroBits / 8);
    if (lead + digits + 1 > size) return 0;
    char* const out = buffer + lead;
    // The digits, then zero bytes: the terminator comes with them.
    const std::uint64_t text = eight >> zeroBits;
    // Three stores of four bytes cover the 6 to 9 bytes of digits and
    // terminator: the first four, the last four, and the four after the
    // first (or, with fewer than eight digits, the last four again).
    const int middle = digits - 3 - (digits >> 3);
    store32(out, text);
    store32(out + middle, text >> (8 * middle));
    store32(out + digits - 3, eight >> 40);
    return digits;
  }
  const int digits = n < 1000000000 ? 9 : 10;
  if (lead + digits + 1 > size) return 0;
  char* const out = buffer + lead;
  std::uint64_t scaled = n * fixedPointScale(8);
  std::uint64_t firstEight = pairCharacters(scaled);
  for (int shift = 16; shift < 64; shift += 16) {
    scaled = times100(scaled);
    firstEight |= pairCharacters(scaled) << shift;
  }
  const std::uint64_t lastTwo = pairCharacters(times100(scaled));
  const auto zeroBits = static_cast<unsigned>(10 - digits) * 8;
  const std::uint64_t firstBytes = (firstEight >> zeroBits) | ((lastTwo << 8) << (56 - zeroBits));
  std::memcpy(out, &firstBytes, 8);
  // The last three digits and the terminator.
  store32(out + digits - 3, (firstEight >> 56) | (lastTwo << 8));
  return digits;
}

}  // namespace cmdcode::detail
