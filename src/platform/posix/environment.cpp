/*
 * Reads environment variables, taking an unset one as empty, and turns a value into text for a
 * message by escaping it byte by byte.
 */
#include "platform/posix/environment.hpp"

#include <cstdio>
#include <cstdlib>

namespace cmdcode::platform {

bool isSet(const char* name) { return !environmentValue(name).empty(); }

std::string_view environmentValue(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

std::string escaped(std::string_view value) {
  std::string text;
  text.reserve(value.size());
  for (const char c : value) {
    const auto byte = static_cast<unsigned char>(c);
    // Backslashes are escaped too, so a literal \x in a value cannot pass for an escape: ESC
    // becomes \x1b and a backslash becomes \x5c.
    if (byte < 0x20 || byte >= 0x7f || c == '\\') {
      // Four characters and the terminator fit exactly.
      char escape[5];
      std::snprintf(escape, sizeof escape, "\\x%02x", byte);
      text += escape;
    } else {
      text += c;
    }
  }
  return text;
}

}  // namespace cmdcode::platform
