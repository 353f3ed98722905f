#pragma once

#include <string>
#include <string_view>

namespace cmdcode::vocab {

// The enumerator name made from a word: its ASCII letters, digits and
// underscores kept as they are, every run of other bytes and underscores
// made one '_' (two underscores in a row are reserved in C++); a leading '_'
// before an upper-case letter dropped and a leading digit given a '_' before
// it (both reserved or invalid otherwise); a C++ keyword, or a name that
// common system headers define as a macro, given a trailing '_'.
std::string identifierFor(std::string_view word);

// Whether `name` may be used as it is for a type, namespace or enumerator:
// a valid identifier that is no keyword and not a reserved spelling.
bool isUsableIdentifier(std::string_view name);

}  // namespace cmdcode::vocab
