/*
 * Makes C++ enumerator names from words and checks names given as they are, against one shared
 * list of keywords and macro names. identifierFor first collapses every run of other bytes into
 * one underscore, then mends a reserved or invalid start, then appends '_' to a reserved word.
 * isUsableIdentifier rejects the same spellings instead of mending them.
 */
#include "identifier.hpp"

#include <algorithm>
#include <iterator>

namespace cmdcode::vocab {
namespace {

// Searched linearly, so the order does not matter; an entry added here changes both identifierFor
// and isUsableIdentifier.
constexpr std::string_view kKeywords[] = {
    "alignas",
    "alignof",
    "and",
    "and_eq",
    "asm",
    "auto",
    "bitand",
    "bitor",
    "bool",
    "break",
    "case",
    "catch",
    "char",
    "char16_t",
    "char32_t",
    "char8_t",
    "class",
    "co_await",
    "co_return",
    "co_yield",
    "compl",
    "concept",
    "const",
    "const_cast",
    "consteval",
    "constexpr",
    "constinit",
    "continue",
    "decltype",
    "default",
    "delete",
    "do",
    "double",
    "dynamic_cast",
    "else",
    "enum",
    "explicit",
    "export",
    "extern",
    "false",
    "float",
    "for",
    "friend",
    "goto",
    "if",
    "inline",
    "int",
    "long",
    "mutable",
    "namespace",
    "new",
    "noexcept",
    "not",
    "not_eq",
    "nullptr",
    "operator",
    "or",
    "or_eq",
    "private",
    "protected",
    "public",
    "register",
    "reinterpret_cast",
    "requires",
    "return",
    "short",
    "signed",
    "sizeof",
    "static",
    "static_assert",
    "static_cast",
    "struct",
    "switch",
    "template",
    "this",
    "thread_local",
    "throw",
    "true",
    "try",
    "typedef",
    "typeid",
    "typename",
    "union",
    "unsigned",
    "using",
    "virtual",
    "void",
    "volatile",
    "wchar_t",
    "while",
    "xor",
    "xor_eq",
    // Object-like macros of the C library and of GNU compilers' default
    // mode, which would turn an enumerator of that name into something else.
    "errno",
    "stdin",
    "stdout",
    "stderr",
    "linux",
    "unix",
};

// Plain ASCII ranges: a byte from 0x80 up is never a letter or digit, whatever the locale.
bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool isNameCharacter(char c) { return isLetter(c) || isDigit(c) || c == '_'; }

bool isReservedWord(std::string_view name) {
  return std::find(std::begin(kKeywords), std::end(kKeywords), name) != std::end(kKeywords);
}

}  // namespace

std::string identifierFor(std::string_view word) {
  std::string name;
  // An underscore is not kept here but goes to the else branch, so "set--all" gives "set_all" and
  // "a__b" gives "a_b".
  for (const char c : word) {
    const bool kept = isLetter(c) || isDigit(c);
    if (kept) {
      name += c;
    } else if (name.empty() || name.back() != '_') {
      name += '_';
    }
  }
  // Runs are collapsed, so at most one underscore leads: "-Go" gives "_Go", then "Go".
  if (name.size() >= 2 && name[0] == '_' && isUpper(name[1])) {
    name.erase(0, 1);
  }
  // Runs after the erase, so "2nd" gives "_2nd" and keeps its underscore.
  if (!name.empty() && isDigit(name[0])) {
    name.insert(0, 1, '_');
  }
  // "for" becomes "for_", which no keyword spells; an empty word stays empty.
  if (isReservedWord(name)) {
    name += '_';
  }
  return name;
}

bool isUsableIdentifier(std::string_view name) {
  if (name.empty() || isDigit(name[0]) || isReservedWord(name)) {
    return false;
  }
  if (!std::all_of(name.begin(), name.end(), isNameCharacter)) {
    return false;
  }
  // The spelling identifierFor drops is refused here.
  if (name.size() >= 2 && name[0] == '_' && isUpper(name[1])) {
    return false;
  }
  // Two underscores in a row anywhere are refused; the collapsing in identifierFor never makes
  // them.
  return name.find("__") == std::string_view::npos;
}

}  // namespace cmdcode::vocab
