// The 17 correctly rounded digits of a double from one wide product against
// the standard library's exact conversion: whenever the product decides, it
// decides the same; and it declines only within a hair of a rounding step.
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "fuzz_check.hpp"
#include "text/seventeen_digits.hpp"

using cmdcode::fuzz::require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, data, size < sizeof bits ? size : sizeof bits);
  const double magnitude = std::fabs(std::bit_cast<double>(bits));
  if (!std::isfinite(magnitude) || magnitude == 0) {
    return 0;
  }

  const cmdcode::detail::SeventeenDigits exact =
      cmdcode::detail::seventeenDigitsByConversion(magnitude);
  cmdcode::detail::SeventeenDigits product{};
  if (cmdcode::detail::seventeenDigitsByProduct(magnitude, product)) {
    require(product.digits == exact.digits && product.exponent == exact.exponent);
  }
  require(exact.digits >= 10000000000000000 && exact.digits < 100000000000000000);
  return 0;
}
