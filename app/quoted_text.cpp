#include "quoted_text.hpp"

#include <cstdint>
#include <cstring>

namespace cmdcode::app {
namespace {

bool needsEscape(char c, char quote) {
  const auto byte = static_cast<unsigned char>(c);
  return byte < 0x20 || byte >= 0x7F || c == '\\' || (c == quote && quote != '\0');
}

// Whether any of the eight bytes of `chunk` needs an escape, tested for all
// of them at once: below 0x20 (1 subtracted from each byte's distance to
// 0x20 borrows into its top bit), from 0x7F up (adding 1 reaches the top
// bit; a carry out of a byte comes only from 0xFF, itself found), or equal
// to the backslash or the quote (an XOR leaves a zero byte).
bool chunkNeedsEscape(std::uint64_t chunk, char quote) {
  constexpr std::uint64_t kOnes = 0x0101010101010101;
  constexpr std::uint64_t kTops = 0x8080808080808080;
  const auto hasZero = [](std::uint64_t v) { return ((v - kOnes) & ~v & kTops) != 0; };
  const bool control = ((chunk - kOnes * 0x20) & ~chunk & kTops) != 0;
  const bool high = (((chunk + kOnes) | chunk) & kTops) != 0;
  return control || high || hasZero(chunk ^ (kOnes * '\\')) ||
         (quote != '\0' && hasZero(chunk ^ (kOnes * static_cast<unsigned char>(quote))));
}

void appendEscaped(std::string& out, std::string_view text, char quote) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  // Most text needs no escape: its plain head goes in whole, found eight
  // bytes at a time (a million reports of 16-byte words spent a sixth of
  // their time here byte by byte).
  std::size_t plain = 0;
  for (std::uint64_t chunk = 0; plain + 8 <= text.size(); plain += 8) {
    std::memcpy(&chunk, text.data() + plain, 8);
    if (chunkNeedsEscape(chunk, quote)) {
      break;
    }
  }
  while (plain < text.size() && !needsEscape(text[plain], quote)) {
    ++plain;
  }
  out.append(text.data(), plain);
  for (const char c : text.substr(plain)) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\\' || (c == quote && quote != '\0')) {
      out += '\\';
      out += c;
    } else if (c == '\t') {
      out += "\\t";
    } else if (byte < 0x20 || byte >= 0x7F) {
      out += "\\x";
      out += kHex[byte >> 4];
      out += kHex[byte & 0xF];
    } else {
      out += c;
    }
  }
}

}  // namespace

std::string escaped(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  appendEscaped(out, text, '\0');
  return out;
}

void appendQuoted(std::string& out, std::string_view text, char quote) {
  out += quote;
  appendEscaped(out, text.substr(0, kQuotedBytes), quote);
  out += quote;
  if (text.size() > kQuotedBytes) {
    out += "...";
  }
}

std::string quoted(std::string_view text, char quote) {
  std::string out;
  appendQuoted(out, text, quote);
  return out;
}

}  // namespace cmdcode::app
