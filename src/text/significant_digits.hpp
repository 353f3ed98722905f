// The nearest double to a decimal number of any length: its significant
// digits, gathered one run at a time, and the power of ten that applies to
// them. Internal to the library.
#pragma once

#include <cstddef>
#include <cstdint>

namespace cmdcode::detail {

// Digits with leading zeros dropped. Every midpoint between two adjacent
// doubles has at most 767 significant decimal digits, so the first 800
// digits and one sticky non-zero digit for whatever follows round exactly as
// the whole digit run does.
class SignificantDigits {
 public:
  void add(char digit) {
    if (count_ == 0 && digit == '0') {
      return;
    }
    if (count_ < kKeptDigits) {
      digits_[count_++] = digit;
    } else {
      ++dropped_;
      if (digit != '0') {
        sticky_ = true;
      }
    }
  }
  void append(const char* from, const char* to) {
    for (; from != to; ++from) {
      add(*from);
    }
  }

  bool allZero() const { return count_ == 0; }

  // The nearest double to the digits times 10^scale, negated when
  // `negative`: infinity past the largest double, zero below half the
  // smallest denormal.
  double nearest(std::int64_t scale, bool negative) const;

 private:
  static constexpr std::size_t kKeptDigits = 800;

  char digits_[kKeptDigits];
  std::size_t count_ = 0;
  std::int64_t dropped_ = 0;
  bool sticky_ = false;
};

}  // namespace cmdcode::detail
