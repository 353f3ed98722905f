// Reads the decimal digits of a 32-bit magnitude two at a time from the
// left, from a fixed-point image of it rather than by dividing. Defined in
// the header so that the renderings built on it inline at the call site.
// Not part of the API.
//
// The magnitude n = q * 10^e + r (r < 10^e, q < 100) becomes q and a
// fraction f of b bits with 2^b * r / 10^e < f < 2^b * (r + 1) / 10^e. Then
// f * 100 lies strictly between 2^b * (a + r' / 10^e) and
// 2^b * (a + (r' + 100) / 10^e), where a is the pair after q and
// r' = 100 * r mod 10^e, a multiple of 100: its bits above the b-th are a,
// and its low b bits are again such a fraction, for e - 2. So each pair
// after the first costs one multiplication.
//
// Where the compiler has 128-bit products (GCC and Clang on 64-bit
// processors) the fraction has 64 bits: with c = ceil(2^64 / 10^e),
// n * c = 2^64 * n / 10^e + d, where d = n * (c - 2^64 / 10^e) lies between
// 0 and n, below 2^32 and so below 2^64 / 10^e for every e used here (2 to
// 8). The product's high half is q and its low half f; each next pair is
// the high half of f * 100, with no shift or mask.
//
// Elsewhere the fraction has 32 bits, the low half of a 64-bit word t whose
// high half is q: with c = ceil(2^57 / 10^e), n * c = 2^57 * n / 10^e + d,
// and t = floor(n * c / 2^25) + 1. Then t - 2^32 * q exceeds 2^32 * r / 10^e
// (the + 1 makes up for the floor) by at most d / 2^25 + 1, which is below
// 2^32 / 10^e for every 32-bit n and every e used here. The closest case is
// e = 8, where c exceeds 2^57 / 10^8 by 0.242: d / 2^25 + 1 < 2^32 * 0.242 /
// 2^25 + 1 < 33, against 2^32 / 10^8 = 42.9. The product never overflows:
// n * c < 2^64 for n < 10^(e + 2), or below 2^32 for e = 8.
//
// CMDCODE_NARROW_PAIR_READER chooses the 32-bit fraction everywhere, so that
// it is checked on machines that have the other.
#pragma once

#include <cstddef>
#include <cstdint>

namespace cmdcode::detail {

// 10^exponent.
constexpr std::uint64_t powerOfTen(int exponent) {
  std::uint64_t power = 1;
  for (int i = 0; i < exponent; ++i) {
    power *= 10;
  }
  return power;
}

#if defined(__SIZEOF_INT128__) && !defined(CMDCODE_NARROW_PAIR_READER)

class PairReader {
 public:
  // The reader of n, which has at most e + 2 digits, e = `Exponent`.
  template <int Exponent>
  static PairReader of(std::uint32_t n) {
    // ceil(2^64 / 10^e): 10^e does not divide 2^64.
    constexpr std::uint64_t kScale = UINT64_MAX / powerOfTen(Exponent) + 1;
    const Wide product = Wide{n} * kScale;
    return PairReader(static_cast<std::size_t>(product >> 64),
                      static_cast<std::uint64_t>(product));
  }

  // The leading pair, 0 to 99: n / 10^e.
  std::size_t leading() const { return leading_; }

  // The pair after the one read last, 0 to 99.
  std::size_t next() {
    const Wide product = Wide{fraction_} * 100;
    fraction_ = static_cast<std::uint64_t>(product);
    return static_cast<std::size_t>(product >> 64);
  }

 private:
  __extension__ typedef unsigned __int128 Wide;  // NOLINT: no standard spelling

  PairReader(std::size_t leading, std::uint64_t fraction)
      : leading_(leading), fraction_(fraction) {}

  std::size_t leading_;
  std::uint64_t fraction_;
};

#else

class PairReader {
 public:
  template <int Exponent>
  static PairReader of(std::uint32_t n) {
    // ceil(2^57 / 10^e).
    constexpr std::uint64_t kScale =
        ((std::uint64_t{1} << 57) + powerOfTen(Exponent) - 1) / powerOfTen(Exponent);
    return PairReader(((n * kScale) >> 25) + 1);
  }

  std::size_t leading() const { return static_cast<std::size_t>(scaled_ >> 32); }

  std::size_t next() {
    // A constant factor becomes three address and shift operations; one
    // multiplication is fewer instructions, so on x86-64 the factor is
    // hidden from the optimiser.
    std::uint64_t hundred = 100;
#if defined(__GNUC__) && defined(__x86_64__)
    asm("" : "+r"(hundred));
#endif
    scaled_ = static_cast<std::uint32_t>(scaled_) * hundred;
    return static_cast<std::size_t>(scaled_ >> 32);
  }

 private:
  explicit PairReader(std::uint64_t scaled) : scaled_(scaled) {}

  std::uint64_t scaled_;
};

#endif

}  // namespace cmdcode::detail
