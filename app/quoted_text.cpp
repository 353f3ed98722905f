#include "quoted_text.hpp"

namespace cmdcode::app {
namespace {

void appendEscaped(std::string& out, std::string_view text, char quote) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  for (const char c : text) {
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

std::string quoted(std::string_view text, char quote) {
  const bool cut = text.size() > kQuotedBytes;
  std::string out(1, quote);
  appendEscaped(out, text.substr(0, kQuotedBytes), quote);
  out += quote;
  if (cut) out += "...";
  return out;
}

}  // namespace cmdcode::app
