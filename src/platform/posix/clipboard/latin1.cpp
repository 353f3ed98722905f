/*
 * Converts UTF-8 to Latin-1: ASCII bytes are kept, each sequence led by C2 or C3 becomes one byte,
 * and anything else fails the whole text.
 */
#include "platform/posix/clipboard/latin1.hpp"

namespace cmdcode::platform {

std::optional<std::string> latin1Of(std::string_view utf8) {
  std::string latin1;
  latin1.reserve(utf8.size());
  for (std::size_t at = 0; at < utf8.size(); ++at) {
    const auto byte = static_cast<unsigned char>(utf8[at]);
    if (byte < 0x80) {
      latin1 += static_cast<char>(byte);
      continue;
    }
    // U+0080 to U+00FF are the two-byte sequences C2 80 to C3 BF.
    if ((byte != 0xC2 && byte != 0xC3) || at + 1 == utf8.size()) {
      return std::nullopt;
    }
    const auto next = static_cast<unsigned char>(utf8[at + 1]);
    if ((next & 0xC0) != 0x80) {
      return std::nullopt;
    }
    // C3 A9 gives (3 << 6) | 0x29 = 0xE9: the lead byte supplies the top two bits, the
    // continuation byte the low six.
    latin1 += static_cast<char>(((byte & 0x03) << 6) | (next & 0x3F));
    ++at;
  }
  return latin1;
}

}  // namespace cmdcode::platform
