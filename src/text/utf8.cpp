#include "text/utf8.hpp"

#include <cstddef>

namespace cmdcode::chars {
namespace {

constexpr Utf8Char kInvalidByte{kInvalid, 1};

// The range the byte after a lead may take. The leads at the edges narrow it:
// that is where the shortest form, the surrogates and the end of Unicode are
// decided, before any bits are put together.
struct SecondByte {
  unsigned char low;
  unsigned char high;
};

constexpr SecondByte secondByteAfter(unsigned char lead) {
  switch (lead) {
    case 0xE0:
      return {0xA0, 0xBF};  // below, a point under U+0800 in three bytes
    case 0xED:
      return {0x80, 0x9F};  // above, the surrogates U+D800-U+DFFF
    case 0xF0:
      return {0x90, 0xBF};  // below, a point under U+10000 in four bytes
    case 0xF4:
      return {0x80, 0x8F};  // above, past U+10FFFF
    default:
      return {0x80, 0xBF};
  }
}

// C0 and C1 would only give overlong forms of ASCII, F5-FF points past
// U+10FFFF or no sequence at all.
constexpr bool isWellFormedLead(unsigned char lead) { return lead >= 0xC2 && lead <= 0xF4; }

}  // namespace

Utf8Char decodeUtf8(std::string_view bytes) {
  const auto lead = static_cast<unsigned char>(bytes[0]);
  if (lead < 0x80) {
    return {lead, 1};
  }
  if (!isWellFormedLead(lead)) {
    return kInvalidByte;
  }
  const int length = announcedLength(lead);
  if (bytes.size() < static_cast<std::size_t>(length)) {
    return kInvalidByte;
  }
  // The lead's own bits are those below its length marker: 5, 4 or 3.
  char32_t point = lead & (0xFFu >> (length + 1));
  SecondByte allowed = secondByteAfter(lead);
  for (int i = 1; i < length; ++i) {
    const auto byte = static_cast<unsigned char>(bytes[static_cast<std::size_t>(i)]);
    if (byte < allowed.low || byte > allowed.high) {
      return kInvalidByte;
    }
    point = (point << 6) | (byte & 0x3Fu);
    allowed = {0x80, 0xBF};
  }
  return {point, length};
}

}  // namespace cmdcode::chars
