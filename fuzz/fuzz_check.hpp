// What the fuzz targets share: a failed property stops the run as a crash,
// so that libFuzzer saves the input that broke it.
#pragma once

#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace cmdcode::fuzz {

// The place of the failed check is printed, as a crash's stack may not show
// it once the check is inlined.
inline void require(bool holds, const char* file = __builtin_FILE(), int line = __builtin_LINE()) {
  if (holds) {
    return;
  }
  std::fprintf(stderr, "check failed at %s:%d\n", file, line);
  std::abort();
}

inline std::uint64_t bitsOf(double value) { return std::bit_cast<std::uint64_t>(value); }

}  // namespace cmdcode::fuzz
