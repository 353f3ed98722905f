// The text of a 32-bit magnitude written from the left, two digits at a
// time as a PairReader reads them (pair_reader.hpp). Defined in the header
// so that the renderings built on it inline at the call site. Not part of
// the API.
//
// A short chain of tests sorts the magnitude into one of five classes (up
// to 2, 4, 6, 8 and 10 digits), each of which has straight code for its
// pairs. Up to 6 digits a further test on an odd count chooses between two
// such pieces of code; from 7 on an odd count only moves the stores after
// the first one place to the left, without a branch (the first pair comes
// from a table that gives its one digit alone). Each pair is stored as it
// is read, from the left, so that nothing is shifted into place. A pair's
// two characters are stored as one little-endian 16-bit word. Signed text
// is written this way (decimal.hpp); unsigned text from groups of three
// digits (digit_groups.hpp).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "cmdcode/detail/decimal_digits.hpp"
#include "cmdcode/detail/pair_reader.hpp"

namespace cmdcode::detail {

// The characters of the pair 0 to 99, the first in the lower byte: the
// order in which they stand in memory.
inline std::uint64_t pairCharacters(std::size_t pair) {
  std::uint16_t characters;
  std::memcpy(&characters, kDigitPairs + 2 * pair, 2);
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

// Writes the digits of the `Pairs` pairs of places that `pairs` reads, and
// a terminator, from `out` on; the leading pair is below 10 exactly when
// the count is `odd`, and its one digit is written alone. The first store
// writes one byte too many then, which the next store writes over.
template <int Pairs>
inline void writePairs(PairReader pairs, bool odd, char* out) {
  store16(out, kLeadingPairs[pairs.leading()]);
  char* at = out + 2 - static_cast<int>(odd);
  for (int i = 1; i < Pairs; ++i, at += 2) {
    store16(at, pairCharacters(pairs.next()));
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
  // Up to 6 digits the odd count is a branch, and each side has straight
  // code: one call at a time, with the branch learnt, that took 11% off the
  // signed mix of lengths; in a loop of random lengths it goes the wrong way
  // 0.2 times a number and cost 9% there, where the signed text had more to
  // spare. Past 6 digits the trade was worse.
  if constexpr (Pairs <= 3) {
    const PairReader pairs = PairReader::of<2 * Pairs - 2>(n);
    if (n < kSmallestEven) {
      if (lead + 2 * Pairs > size) {
        return 0;
      }
      writePairs<Pairs>(pairs, true, buffer + lead);
      return 2 * Pairs - 1;
    }
    if (lead + 2 * Pairs + 1 > size) {
      return 0;
    }
    writePairs<Pairs>(pairs, false, buffer + lead);
    return 2 * Pairs;
  } else {
    const bool odd = n < kSmallestEven;
    const int digits = 2 * Pairs - static_cast<int>(odd);
    if (lead + digits + 1 > size) {
      return 0;
    }
    writePairs<Pairs>(PairReader::of<2 * Pairs - 2>(n), odd, buffer + lead);
    return digits;
  }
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

}  // namespace cmdcode::detail
