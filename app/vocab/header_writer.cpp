#include "header_writer.hpp"

namespace cmdcode::vocab {
namespace {

// commandText and commandWords for Command: the names follow the enum's, so
// that two headers of two enums can share a namespace.
std::string lowerFirst(std::string_view enumName) {
  std::string name(enumName);
  if (name[0] >= 'A' && name[0] <= 'Z') {
    name[0] = static_cast<char>(name[0] - 'A' + 'a');
  }
  return name;
}

// The word as the code-to-word function returns it. A literal converted to
// a string_view ends at its first NUL, so a word holding one gets its length.
std::string textOf(std::string_view word) {
  if (word.find('\0') == std::string_view::npos) {
    return cppLiteral(word);
  }
  return "std::string_view(" + cppLiteral(word) + ", " + std::to_string(word.size()) + ")";
}

}  // namespace

std::string cppLiteral(std::string_view word) {
  std::string literal = "\"";
  for (const char c : word) {
    const auto byte = static_cast<unsigned char>(c);
    // A question mark is escaped too: "??/" and its kind are trigraphs,
    // which compilers warn of even where they no longer replace them.
    if (c == '"' || c == '\\' || c == '?') {
      literal += '\\';
      literal += c;
    } else if (byte >= 0x20 && byte < 0x7F) {
      literal += c;
    } else {
      literal += '\\';
      literal += static_cast<char>('0' + (byte >> 6));
      literal += static_cast<char>('0' + ((byte >> 3) & 7));
      literal += static_cast<char>('0' + (byte & 7));
    }
  }
  literal += '"';
  return literal;
}

std::string headerText(const std::vector<HeaderEntry>& entries, const HeaderNames& names,
                       std::string_view version) {
  const std::string& type = names.enumName;
  const std::string function = lowerFirst(type) + "Text";
  const std::string words = lowerFirst(type) + "Words";
  std::string text;
  text += "// Command codes of a vocabulary, written by cmdcode-vocab ";
  text += version;
  text +=
      ".\n"
      "// Make it again from the word list rather than editing it: the library\n"
      "// checks every value when the header is compiled.\n"
      "#pragma once\n"
      "\n"
      "#include <array>\n"
      "#include <cstdint>\n"
      "#include <string_view>\n"
      "\n"
      "#include <cmdcode/text.hpp>\n"
      "\n";
  if (!names.nameSpace.empty()) {
    text += "namespace " + names.nameSpace + " {\n\n";
  }

  text += "enum class " + type + " : std::int32_t {\n";
  for (const HeaderEntry& entry : entries) {
    text += "  " + entry.name + " = " + std::to_string(entry.code) + ",\n";
  }
  text += "};\n\n";

  text += "// The word whose code is `code`, or the empty text for a code of no word.\n";
  text += "constexpr std::string_view " + function + "(" + type + " code) noexcept {\n";
  text += "  switch (code) {\n";
  for (const HeaderEntry& entry : entries) {
    text += "    case " + type + "::" + entry.name + ":\n";
    text += "      return " + textOf(entry.word) + ";\n";
  }
  text += "  }\n  return {};\n}\n\n";

  text += "// Every word, in the order of the list and of the enumerators: for help\n";
  text += "// texts and completion.\n";
  text += "inline constexpr std::array<std::string_view, " + std::to_string(entries.size()) +
          "> " + words + "{\n";
  for (const HeaderEntry& entry : entries) {
    text += "    " + textOf(entry.word) + ",\n";
  }
  text += "};\n\n";

  for (const HeaderEntry& entry : entries) {
    text += "static_assert(::cmdcode::commandCode(" + cppLiteral(entry.word) +
            ") == static_cast<std::int32_t>(" + type + "::" + entry.name + "));\n";
  }

  if (!names.nameSpace.empty()) {
    text += "\n}  // namespace " + names.nameSpace + "\n";
  }
  return text;
}

}  // namespace cmdcode::vocab
