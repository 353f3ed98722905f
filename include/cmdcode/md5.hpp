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

#include "cmdcode/detail/language_check.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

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

/// The 16 bytes of an MD5 digest, in the order md5Final() writes them: the
/// words A, B, C and D, each lowest byte first.
using Md5Digest = std::array<std::uint8_t, 16>;

/// Feeds every byte of `bytes` to `context`, however many there are (more
/// than 2^31 - 1 go in several pieces); an empty span does nothing. The
/// bytes are only read.
CMDCODE_API void md5Update(Md5Context& context, std::span<const std::byte> bytes) noexcept;

/// Feeds every byte of `bytes` to `context`, as the std::byte form does.
inline void md5Update(Md5Context& context, std::span<const unsigned char> bytes) noexcept {
  md5Update(context, std::as_bytes(bytes));
}

/// Feeds every character of `text` to `context`, NUL bytes included: all
/// text.size() of them, as the std::byte form does.
inline void md5Update(Md5Context& context, std::string_view text) noexcept {
  md5Update(context, std::as_bytes(std::span(text.data(), text.size())));
}

/// Completes the message fed to `context` and gives its digest. The context
/// is left as the other md5Final() leaves it: md5Init() starts a new message.
CMDCODE_API Md5Digest md5Final(Md5Context& context) noexcept;

/// The digest of all the bytes of `bytes`, in one call.
CMDCODE_API Md5Digest md5(std::span<const std::byte> bytes) noexcept;

/// The digest of all the bytes of `bytes`, in one call.
inline Md5Digest md5(std::span<const unsigned char> bytes) noexcept {
  return md5(std::as_bytes(bytes));
}

/// The digest of all the characters of `text`, NUL bytes included: md5("abc")
/// hashes the three letters, not a terminator.
inline Md5Digest md5(std::string_view text) noexcept {
  return md5(std::as_bytes(std::span(text.data(), text.size())));
}

/// The 32 lowercase hexadecimal digits of `digest`, two for each byte in
/// order ("0a" for 0x0A). Throws std::bad_alloc when the memory for the
/// text cannot be had.
CMDCODE_API std::string hexText(const Md5Digest& digest);

/// The 32 lowercase hexadecimal digits of the digest of all the bytes of
/// `bytes`. Throws std::bad_alloc when the memory for the text cannot be had.
inline std::string md5Hex(std::span<const std::byte> bytes) { return hexText(md5(bytes)); }

/// The 32 lowercase hexadecimal digits of the digest of all the bytes of
/// `bytes`. Throws std::bad_alloc when the memory for the text cannot be had.
inline std::string md5Hex(std::span<const unsigned char> bytes) { return hexText(md5(bytes)); }

/// The 32 lowercase hexadecimal digits of the digest of all the characters
/// of `text`, NUL bytes included: unlike md5Hex(text, out), which stops at
/// the first NUL. Throws std::bad_alloc when the memory for the text cannot
/// be had.
inline std::string md5Hex(std::string_view text) { return hexText(md5(text)); }

}  // namespace cmdcode
