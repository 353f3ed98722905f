// MD5 message digest (RFC 1321) over bytes fed in any number of pieces.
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

// A length of 0 or below does nothing. `bytes` needs no alignment.
CMDCODE_API void md5Update(Md5Context& context, const void* bytes, std::int32_t length) noexcept;

// Pads, appends the length and writes the 16-byte digest.
CMDCODE_API void md5Final(Md5Context& context, unsigned char digest[16]) noexcept;

// 32 lowercase hexadecimal digits of the digest of `text` (up to its first
// NUL) and a terminator: exactly 33 bytes written to `out`.
CMDCODE_API void md5Hex(const char* text, char* out) noexcept;

}  // namespace cmdcode
