// Powers of ten to 128 bits, for turning binary floating point into decimal
// digits and back with one wide multiplication. Internal to the library.
#pragma once

#include <cstdint>

namespace cmdcode::detail {

inline constexpr int kFirstWidePower = -342;
inline constexpr int kLastWidePower = 341;

// 10^k = (high * 2^64 + low) * 2^wideBinaryExponent(k), the significand in
// [2^127, 2^128) and rounded down: it is at most one unit of its last bit
// below the exact value, never above.
struct WidePower {
  std::uint64_t high;
  std::uint64_t low;
};

extern const WidePower kWidePowersOfTen[kLastWidePower - kFirstWidePower + 1];

inline const WidePower& widePowerOfTen(int k) { return kWidePowersOfTen[k - kFirstWidePower]; }

// floor(k * log2(10)) - 127; 217706 / 65536 is log2(10) close enough to be
// exact over the whole table (the generator checks every entry).
constexpr int wideBinaryExponent(int k) { return ((k * 217706) >> 16) - 127; }

}  // namespace cmdcode::detail
