#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace cmdcode::vocab {

struct HeaderEntry {
  std::string_view word;  // as written in the word list
  std::string name;       // its enumerator
  std::int32_t code;
};

struct HeaderNames {
  std::string enumName;   // a usable identifier
  std::string nameSpace;  // empty, or usable identifiers joined by "::"
};

// The text of a C++ header: an enum class of the words' codes, a constexpr
// function from a code to its word (commandText for Command), an array of
// the words in the list's order (commandWords), and a static_assert per word
// that the library still gives that code, so that a stale header does not
// compile.
std::string headerText(const std::vector<HeaderEntry>& entries, const HeaderNames& names,
                       std::string_view version);

// The word as a C++ string literal: printable ASCII as it is but for
// quotes, backslashes and question marks, which are escaped by a backslash;
// every other byte as a three-digit octal escape (which, unlike \x, cannot
// run into the next character).
std::string cppLiteral(std::string_view word);

}  // namespace cmdcode::vocab
