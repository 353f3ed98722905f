/*
 * Encodes bytes as padded standard Base64, four digits for each three bytes.
 */
#include "platform/posix/clipboard/base64.hpp"

namespace cmdcode::platform {

std::string base64(std::string_view bytes) {
  static constexpr char kDigits[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string text;
  // Four digits per started three-byte group: 4 bytes reserve (4+2)/3*4 = 8.
  text.reserve((bytes.size() + 2) / 3 * 4);
  std::size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    // Packs three bytes big-endian into 24 bits, and each 6-bit slice then picks a digit.
    const auto group = static_cast<unsigned char>(bytes[i]) << 16 |
                       static_cast<unsigned char>(bytes[i + 1]) << 8 |
                       static_cast<unsigned char>(bytes[i + 2]);
    text += kDigits[group >> 18 & 63];
    text += kDigits[group >> 12 & 63];
    text += kDigits[group >> 6 & 63];
    text += kDigits[group & 63];
  }
  const std::size_t rest = bytes.size() - i;
  // Leftover bytes fill the top of a zeroed 24-bit group: one byte gives two digits and "==", two
  // give three digits and "=".
  if (rest > 0) {
    const auto group = static_cast<unsigned char>(bytes[i]) << 16 |
                       (rest == 2 ? static_cast<unsigned char>(bytes[i + 1]) << 8 : 0);
    text += kDigits[group >> 18 & 63];
    text += kDigits[group >> 12 & 63];
    text += rest == 2 ? kDigits[group >> 6 & 63] : '=';
    text += '=';
  }
  return text;
}

}  // namespace cmdcode::platform
