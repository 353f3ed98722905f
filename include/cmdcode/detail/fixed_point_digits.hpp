// The text of a 32-bit magnitude written from the left, two digits at a
// time, each pair read from a fixed-point image of the magnitude rather than
// by dividing. Defined in the header so that the renderings built on it
// inline at the call site. Not part of the API.
//
// How a pair is read: the magnitude n = q * 10^e + r (r < 10^e) becomes a
// fixed-point number t whose bits above the 32nd are q and whose low 32 bits,
// the fraction f, lie strictly between 2^32 * r / 10^e and 2^32 * (r + 1) /
// 10^e. Then f * 100 lies strictly between 2^32 * (a + r' / 10^e) and
// 2^32 * (a + (r' + 100) / 10^e), where a is the pair after q and r' =
// 100 * r mod 10^e, a multiple of 100: its bits above the 32nd are a, and its
// low 32 bits are again such a fraction, for e - 2. So each pair costs one
// multiplication of the low 32 bits, which x86-64 cuts off with a plain
// 32-bit move rather than a mask.
//
// How t is made: with c = ceil(2^57 / 10^e), n * c = 2^57 * n / 10^e + d
// where d = n * (c - 2^57 / 10^e), and t = floor(n * c / 2^25) + 1. Then
// t - 2^32 * q exceeds 2^32 * r / 10^e (the + 1 makes up for the floor) by at
// most d / 2^25 + 1, which is below 2^32 / 10^e for every 32-bit n and every
// e used here. The closest case is e = 8, where c exceeds 2^57 / 10^8 by
// 0.242: d / 2^25 + 1 < 2^32 * 0.242 / 2^25 + 1 < 33, against 2^32 / 10^8 =
// 42.9. The product never overflows: n * c < 2^64 for the magnitudes of each
// class (n < 10^(e + 2), or 2^32 for e = 8). A pair's two characters are
// stored as one little-endian 16-bit word.
//
// How it is laid out: a short chain of tests sorts the magnitude into one of
// five classes (up to 2, 4, 6, 8 and 10 digits), each of which has straight
// code for its pairs; within a class, an odd digit count only moves the
// stores after the first one place to the left, without a branch (the
// first pair comes from a table that gives its one digit alone). Each pair
// is stored as it is read, from the left, so that nothing is shifted into
// place.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "cmdcode/detail/decimal_digits.hpp"

namespace cmdcode::detail {

// The bits of the scale, and of the fraction that is kept.
inline constexpr int kScaleBits = 57;
inline constexpr int kFractionBits = 32;

// 10^exponent.
constexpr std::uint64_t powerOfTen(int exponent) {
  std::uint64_t power = 1;
  for (int i = 0; i < exponent; ++i) {
    power *= 10;
  }
  return power;
}

// ceil(2^57 / 10^exponent).
constexpr std::uint64_t fixedPointScale(int exponent) {
  return ((std::uint64_t{1} << kScaleBits) + powerOfTen(exponent) - 1) / powerOfTen(exponent);
}

// The fraction of `scaled` times 100. A constant factor becomes three address and
// shift operations; one multiplication is fewer instructions, so on x86-64
// the factor is hidden from the optimiser.
inline std::uint64_t times100(std::uint64_t scaled) {
  std::uint64_t hundred = 100;
#if defined(__GNUC__) && defined(__x86_64__)
  asm("" : "+r"(hundred));
#endif
  return static_cast<std::uint32_t>(scaled) * hundred;
}

// The characters of the pair 0 to 99 at the top of `scaled`, the first in
// the lower byte: the order in which they stand in memory.
inline std::uint64_t pairCharacters(std::uint64_t scaled) {
  std::uint16_t characters;
  std::memcpy(&characters, kDigitPairs + 2 * (scaled >> kFractionBits), 2);
  return characters;
}

inline void store16(char* at, std::uint64_t bytes) {
  const auto low = static_cast<std::uint16_t>(bytes);
  std::memcpy(at, &low, 2);
}

// The first two characters of a text whose leading pair of places holds 0
// to 99: from 10 on, the pair itself; below 10, its one digit, then a
// character that the store after it writes over. Reading the leading pair
// here rather than moving "0d" down a byte keeps the stored value free of
// the test for an odd count: a store whose value waited on that test held
// back the calls after it.
constexpr std::array<std::uint16_t, 100> leadingPairTable() {
  std::array<std::uint16_t, 100> table{};
  for (std::size_t pair = 0; pair < table.size(); ++pair) {
    // Below 10 the pair's second character, its one digit, comes first.
    const auto first = static_cast<unsigned char>(kDigitPairs[2 * pair + (pair < 10 ? 1 : 0)]);
    const auto second = static_cast<unsigned char>(kDigitPairs[2 * pair + 1]);
    table[pair] = static_cast<std::uint16_t>(first | second << 8);
  }
  return table;
}
inline constexpr std::array<std::uint16_t, 100> kLeadingPairs = leadingPairTable();

// The characters of the leading pair at the top of `scaled`, as above.
inline std::uint64_t leadingCharacters(std::uint64_t scaled) {
  return kLeadingPairs[static_cast<std::size_t>(scaled >> kFractionBits)];
}

// Writes the digits of the `Pairs` pairs of places that `scaled` holds, and
// a terminator, from `out` on; the leading pair is below 10 exactly when
// the count is `odd`, and its one digit is written alone. The first store
// writes one byte too many then, which the next store writes over.
template <int Pairs>
inline void writePairs(std::uint64_t scaled, bool odd, char* out) {
  store16(out, leadingCharacters(scaled));
  char* at = out + 2 - static_cast<int>(odd);
  for (int i = 1; i < Pairs; ++i, at += 2) {
    scaled = times100(scaled);
    store16(at, pairCharacters(scaled));
  }
  *at = '\0';
}

// Writes the digits of n, which has 2 * Pairs - 1 or 2 * Pairs of them, and
// a terminator from `buffer + lead` on, when they and the `lead` bytes
// before them fit in the `size` bytes of `buffer`; returns the number of
// digits, or 0 (writing nothing) when they do not fit. The digits' place is
// worked out only once the room is known: a null buffer has none.
template <int Pairs>
inline int writeClass(std::uint32_t n, char* buffer, int lead, std::int32_t size) {
  // Constants worked out when compiled. (Not consteval functions: clang 14
  // takes such a call on a template parameter for one that is not constant.)
  constexpr std::uint64_t kSmallestEven = powerOfTen(2 * Pairs - 1);
  constexpr std::uint64_t kScale = fixedPointScale(2 * Pairs - 2);
  const bool odd = n < kSmallestEven;
  const int digits = 2 * Pairs - static_cast<int>(odd);
  if (lead + digits + 1 > size) {
    return 0;
  }
  writePairs<Pairs>(((n * kScale) >> (kScaleBits - kFractionBits)) + 1, odd, buffer + lead);
  return digits;
}

// The same for n of 100 and up.
inline int writeAbove99(std::uint32_t n, char* buffer, int lead, std::int32_t size) {
  if (n < 10000) {
    return writeClass<2>(n, buffer, lead, size);
  }
  if (n < 1000000) {
    return writeClass<3>(n, buffer, lead, size);
  }
  if (n < 100000000) {
    return writeClass<4>(n, buffer, lead, size);
  }
  return writeClass<5>(n, buffer, lead, size);
}

// The same for any n.
inline int writeDecimal(std::uint32_t n, char* buffer, int lead, std::int32_t size) {
  // Small magnitudes are the common case: the shortest path, laid out first.
  if (n < 100) [[likely]] {
    const int digits = n < 10 ? 1 : 2;
    if (lead + digits + 1 > size) {
      return 0;
    }
    char* const out = buffer + lead;
    writeDigitsBackward(n, out + digits - 1);
    out[digits] = '\0';
    return digits;
  }
  return writeAbove99(n, buffer, lead, size);
}

}  // namespace cmdcode::detail
