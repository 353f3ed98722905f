/// @file
/// Lenient readers that take a number out of free text: every decimal digit
/// counts wherever it stands, a minus before the first digit makes the result
/// negative, everything else is skipped. Every text yields a number, 0 when
/// it holds no digit: "a1b2" gives 12, "-x5" gives -5, "1-2" gives 12,
/// "1e3" gives 13.
///
/// They differ from the console's typed reads (Console::read of an `int`,
/// `long` or `double`), which are strict: those take an optional sign and
/// the digits at the start of the line, after blanks, and stop at the first
/// character that does not belong to the number ("12ab" gives 12, "ab12"
/// gives 0); the real read takes one '.' (never ',') and an exponent.
///
/// Each takes a terminated text, never null (the empty text is fine), and
/// only reads it; debug builds stop at a null one with a message naming the
/// function, release builds do not check. Reentrant: any number of threads
/// may call them at once.
#pragma once

#include "cmdcode/detail/language_check.hpp"

#include <cstdint>

#include "cmdcode/export.hpp"

namespace cmdcode {

/// The digits of `text`, in order, as one integer accumulated modulo 2^32
/// (a value past 2147483647 wraps around, never fails), negated when a '-'
/// comes before the first digit.
CMDCODE_API std::int32_t parseInteger(const char* text) noexcept;

/// parseInteger under the name callers of the int-typed API use: the same
/// reading and result.
CMDCODE_API int parseInt(const char* text) noexcept;

/// As parseInteger, with the first decimal point, a full stop or a comma,
/// switching on fraction digits ("3,5" gives 3.5; later ones are skipped,
/// "1.2.3" gives 1.23). The digits are accumulated in double arithmetic,
/// each step rounded; a text too long or too small for that gives the
/// double nearest to the number it writes, never infinity.
CMDCODE_API double parseReal(const char* text) noexcept;

}  // namespace cmdcode
