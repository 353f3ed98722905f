// MD5 message digest (RFC 1321) over bytes fed in any number of pieces.
//
// Debug builds stop at a pointer that breaks what a function below accepts,
// with a message naming the function; release builds do not check.
//
// Threads: reentrant. Calls from several threads at once are safe on
// distinct contexts and output buffers; one context is fed from one thread
// at a time.
#pragma once

#include <cstdint>

#include "cmdcode/export.hpp"

namespace cmdcode {

struct Md5Context {
  std::uint32_t bitCount[2];  // message length in bits, low word first
  std::uint32_t state[4];     // chaining value A, B, C, D
  unsigned char buffer[64];   // bytes of the incomplete block
};

CMDCODE_API void md5Init(Md5Context& context) noexcept;

// A length of 0 or below does nothing, and `bytes` may then be null;
// otherwise `bytes` holds `length` bytes, with no alignment needed.
CMDCODE_API void md5Update(Md5Context& context, const void* bytes, std::int32_t length) noexcept;

// Pads, appends the length and writes the 16-byte digest to `digest`, which
// is not null.
CMDCODE_API void md5Final(Md5Context& context, unsigned char digest[16]) noexcept;

// 32 lowercase hexadecimal digits of the digest of `text` (up to its first
// NUL) and a terminator: exactly 33 bytes written to `out`. Neither pointer
// is null.
CMDCODE_API void md5Hex(const char* text, char* out) noexcept;

}  // namespace cmdcode
