// One typed read of the console, shared by the helper programs that report
// them: the read named by `kind` ("char", "int", "long", "double"; "line"
// for a line read into 256 bytes, "line8" into an array of 8, "string" into
// a std::string; "secret" and "masked" a secret one into a std::string,
// shown as nothing and as '*') and the line that tells its outcome,
//   <kind> <value> <ok|none|ended>
// where a character is shown by its byte value (63, '?', when nothing
// arrived), a double with 17 significant digits, a line between brackets
// with its control bytes and backslashes as \xHH, "ended" tells that the
// console met the end of its input or failed, and "none" that a number read
// found no number. The failure of a read that ended or found no number is
// cleared for the next read; that of a failed read stays. An unknown kind
// gives an empty line.
#pragma once

#include <cstdio>
#include <cstring>
#include <string>

#include "cmdcode/console.hpp"

namespace typed_read {

// A text with its control bytes and backslashes as \xHH.
inline std::string shown(const char* text) {
  std::string result;
  for (const char* c = text; *c != '\0'; ++c) {
    const auto byte = static_cast<unsigned char>(*c);
    if (byte < 0x20 || byte == 0x7F || byte == '\\') {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
      result += escaped;
    } else {
      result += *c;
    }
  }
  return result;
}

inline std::string outcome(const char* kind) {
  using cmdcode::console;
  // Each destination starts with a value no read gives, so that one the read
  // left alone shows.
  char line[96];
  // A failure to read a number is told once, with the read that met it.
  const auto state = [] {
    if (console.bad()) {
      return "ended";
    }
    if (!console.fail()) {
      return "ok";
    }
    const bool ended = console.eof();
    console.clear();
    return ended ? "ended" : "none";
  };
  if (std::strcmp(kind, "char") == 0) {
    char value = '?';
    console.read(value);
    std::snprintf(line, sizeof line, "char %d %s", static_cast<unsigned char>(value), state());
  } else if (std::strcmp(kind, "int") == 0) {
    int value = 12345;
    console.read(value);
    std::snprintf(line, sizeof line, "int %d %s", value, state());
  } else if (std::strcmp(kind, "long") == 0) {
    long value = 12345;
    console.read(value);
    std::snprintf(line, sizeof line, "long %ld %s", value, state());
  } else if (std::strcmp(kind, "double") == 0) {
    double value = 12345.0;
    console.read(value);
    std::snprintf(line, sizeof line, "double %.17g %s", value, state());
  } else if (std::strcmp(kind, "line") == 0) {
    char read[256];
    std::memset(read, '#', sizeof read);
    console.read(read);
    return "line [" + shown(read) + "] " + state();
  } else if (std::strcmp(kind, "line8") == 0) {
    // The guard after the array shows a read past its end.
    struct {
      char array[8];
      char guard[8];
    } read;
    std::memset(&read, '#', sizeof read);
    console.read(read.array);
    const std::string guard(read.guard, sizeof read.guard);
    return "line8 [" + shown(read.array) + "] " + state() + (guard == "########" ? "" : " overrun");
  } else if (std::strcmp(kind, "string") == 0) {
    std::string read = "not read";
    console.read(read);
    return "string [" + shown(read.c_str()) + "] " + state();
  } else if (std::strcmp(kind, "secret") == 0 || std::strcmp(kind, "masked") == 0) {
    std::string read = "not read";
    console.readSecret(read, kind[0] == 'm' ? '*' : '\0');
    return std::string(kind) + " [" + shown(read.c_str()) + "] " + state();
  } else {
    return "";
  }
  return line;
}

}  // namespace typed_read
