/// @file
/// MD5 message digest (RFC 1321) over bytes fed in any number of pieces:
/// md5Init, then md5Update as often as needed, then md5Final. md5Hex does
/// all three for a terminated text.
///
/// Debug builds stop at a pointer that breaks what a function below accepts,
/// with a message naming the function; release builds do not check.
///
/// Threads: reentrant. Calls from several threads at once are safe on
/// distinct contexts and output buffers; one context is fed from one thread
/// at a time.
#pragma once

#include <cstdint>

#include "cmdcode/export.hpp"

namespace cmdcode {

/// The state of one digest under way. Plain data: it may be copied to fork
/// a digest of a common beginning. Set it up with md5Init before use.
struct Md5Context {
  std::uint32_t bitCount[2];  ///< The message length so far in bits, low word first.
  std::uint32_t state[4];     ///< The chaining value A, B, C, D.
  unsigned char buffer[64];   ///< The bytes of the incomplete block.
};

/// Starts a digest of the empty message in `context`, whatever it held.
CMDCODE_API void md5Init(Md5Context& context) noexcept;

/// Feeds the next `length` bytes of the message. A length of 0 or below does
/// nothing, and `bytes` may then be null; otherwise `bytes` holds `length`
/// bytes, with no alignment needed, and is only read.
CMDCODE_API void md5Update(Md5Context& context, const void* bytes, std::int32_t length) noexcept;

/// Pads the message, appends its length and writes the 16-byte digest to
/// `digest`, which is not null. The context is then spent: md5Init starts
/// it again.
CMDCODE_API void md5Final(Md5Context& context, unsigned char digest[16]) noexcept;

/// Writes the 32 lowercase hexadecimal digits of the digest of `text` (its
/// bytes up to its first NUL) and a terminator: exactly 33 bytes written to
/// `out`, which holds them. Neither pointer is null; `text` is only read.
CMDCODE_API void md5Hex(const char* text, char* out) noexcept;

}  // namespace cmdcode
