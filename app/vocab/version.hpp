#pragma once

#include <string_view>

#include "cmdcode/version.hpp"

namespace cmdcode::vocab {

// The program's version is the project's, as its headers were built.
inline constexpr std::string_view kVersion = CMDCODE_VERSION_STRING;

}  // namespace cmdcode::vocab
