/// @file
/// Decimal rendering of 32-bit integers into a caller's buffer of `size`
/// bytes. Each tests the room first and writes nothing (returning 0) when
/// the text and its terminator do not fit: a 32-bit value needs at most 12
/// bytes with its sign column, 11 without. Defined here, so that they inline
/// where they are called; usable in constant expressions.
///
/// `buffer` holds `size` bytes; it may be null only with a size of 0 or
/// below, which has no room. Builds without NDEBUG stop at a null buffer
/// with room claimed for it, with a message naming the function.
///
/// Reentrant: any number of threads may call them at once, on distinct
/// buffers.
#pragma once

#include "cmdcode/detail/language_check.hpp"

#include <bit>
#include <cassert>
#include <cstdint>
#include <type_traits>

#include "cmdcode/detail/decimal_digits.hpp"
#include "cmdcode/detail/digit_groups.hpp"
#include "cmdcode/detail/fixed_point_digits.hpp"
#include "cmdcode/detail/short_decimal.hpp"

namespace cmdcode {

/// Writes `value` as a sign column ('-', or a blank for 0 and up), its
/// digits and a terminator: 42 gives " 42", -7 gives "-7". Returns the
/// number of characters written before the terminator (digits + 1), or 0,
/// with nothing written, when they and the terminator need more than `size`
/// bytes.
[[nodiscard]] constexpr std::int32_t formatSigned(std::int32_t value, char* buffer,
                                                  std::int32_t size) noexcept {
  assert((buffer != nullptr || size <= 0) && "formatSigned: null buffer");
  // All ones for a negative value, else zero: the magnitude and the sign
  // column follow from it without a branch, since the signs of numbers
  // written one after another follow no pattern a processor learns.
  // Negating in unsigned arithmetic gives the most negative value its
  // magnitude, 2147483648, which no 32-bit signed integer holds.
  const auto negative = static_cast<std::uint32_t>(value >> 31);
  const std::uint32_t magnitude = (static_cast<std::uint32_t>(value) ^ negative) - negative;
  if (std::is_constant_evaluated() || std::endian::native != std::endian::little) {
    const std::int32_t digits = detail::countDigits(magnitude);
    if (digits + 2 > size) {
      return 0;
    }
    detail::writeDigitsBackward(magnitude, buffer + digits);
    buffer[digits + 1] = '\0';
    buffer[0] = value < 0 ? '-' : ' ';
    return digits + 1;
  }
  // -99 to 99 from a table of whole texts. Unsigned arithmetic: the values
  // outside wrap round to indexes past its end, and have 3 digits or more.
  const std::uint32_t shortIndex = static_cast<std::uint32_t>(value) + detail::kShortSignedBias;
  if (shortIndex < detail::kShortSignedTexts.size()) {
    return detail::writeShortText(detail::kShortSignedTexts[shortIndex], buffer, size);
  }
  const std::int32_t digits = detail::writeAbove99(magnitude, buffer, 1, size);
  if (digits == 0) {
    return 0;
  }
  buffer[0] = static_cast<char>(' ' + (negative & ('-' - ' ')));
  return digits + 1;
}

/// formatSigned under the name callers of the int-typed API use: the same
/// text, result and room rule, for an `int` value and size.
[[nodiscard]] constexpr std::int32_t formatInt(int value, char* buffer, int size) noexcept {
  return formatSigned(value, buffer, size);
}

/// Writes the digits of `value` and a terminator, with no sign column.
/// Returns the number of digits, or 0, with nothing written, when they and
/// the terminator need more than `size` bytes.
[[nodiscard]] constexpr std::int32_t formatUnsigned(std::uint32_t value, char* buffer,
                                                    std::int32_t size) noexcept {
  assert((buffer != nullptr || size <= 0) && "formatUnsigned: null buffer");
  if (std::is_constant_evaluated() || std::endian::native != std::endian::little) {
    const std::int32_t digits = detail::countDigits(value);
    if (digits + 1 > size) {
      return 0;
    }
    detail::writeDigitsBackward(value, buffer + digits - 1);
    buffer[digits] = '\0';
    return digits;
  }
  return detail::writeDecimal(value, buffer, size);
}

}  // namespace cmdcode
