/*
 * Renders 32-bit integers as decimal text ended by a NUL in a caller's buffer. Each function gives
 * back the characters written, or 0 when the buffer is too small.
 */
#include "cmdcode/decimal.hpp"

#include "text/digits.hpp"

namespace cmdcode {

std::int32_t formatSigned(std::int32_t value, char* buffer, std::int32_t size) noexcept {
  // Negating in unsigned arithmetic gives the most negative value its
  // magnitude, 2147483648, which no 32-bit signed integer holds.
  const std::uint32_t magnitude =
      value < 0 ? 0u - static_cast<std::uint32_t>(value) : static_cast<std::uint32_t>(value);
  const std::int32_t digits = detail::decimalDigitCount(magnitude);
  // The sign column, the digits and the NUL need digits + 2 bytes: -45 needs 4, is written as '-',
  // '4', '5', NUL, and 3 is returned.
  if (digits + 2 > size) return 0;
  detail::writeDigitsBackward(magnitude, buffer + digits, digits);
  // A value that is not negative gets a space in the sign column, so 45 becomes " 45".
  buffer[0] = value < 0 ? '-' : ' ';
  buffer[digits + 1] = '\0';
  return digits + 1;
}

std::int32_t formatInt(int value, char* buffer, int size) noexcept {
  return formatSigned(value, buffer, size);
}

std::int32_t formatUnsigned(std::uint32_t value, char* buffer, std::int32_t size) noexcept {
  const std::int32_t digits = detail::decimalDigitCount(value);
  // There is no sign column here: 7 needs 2 bytes, and 1 is returned.
  if (digits + 1 > size) return 0;
  detail::writeDigitsBackward(value, buffer + digits - 1, digits);
  buffer[digits] = '\0';
  return digits;
}

}  // namespace cmdcode
