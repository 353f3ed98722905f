// Lenient readers that take a number out of free text: every decimal digit
// counts wherever it stands, a minus before the first digit makes the result
// negative, everything else is skipped. Every text yields a number.
//
// Each takes a terminated text, never null (the empty text is fine); debug
// builds stop at a null one with a message naming the function, release
// builds do not check. Reentrant: any number of threads may call them at
// once.
#pragma once

#include <cstdint>

#include "cmdcode/export.hpp"

namespace cmdcode {

// Digits accumulated modulo 2^32.
CMDCODE_API std::int32_t parseInteger(const char* text) noexcept;

// The same reader under the name callers of the int-typed API use.
CMDCODE_API int parseInt(const char* text) noexcept;

// As parseInteger, with '.' or ',' switching on fraction digits.
CMDCODE_API double parseReal(const char* text) noexcept;

}  // namespace cmdcode
