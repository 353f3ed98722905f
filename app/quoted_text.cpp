#include "quoted_text.hpp"

namespace cmdcode::app {
namespace {

bool needsEscape(char c, char quote) {
  const auto byte = static_cast<unsigned char>(c);
  return byte < 0x20 || byte >= 0x7F || c == '\\' || (c == quote && quote != '\0');
}

void appendEscaped(std::string& out, std::string_view text, char quote) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  // Most text needs no escape: its plain head goes in whole.
  std::size_t plain = 0;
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
