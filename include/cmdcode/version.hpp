/// @file
/// The version of cmdcode. The build reads its version from here, so this is
/// the one place where it is written.
#pragma once

#include "cmdcode/detail/language_check.hpp"

#include "cmdcode/export.hpp"

/// The major version of these headers: a change of it breaks programs.
#define CMDCODE_VERSION_MAJOR 0
/// The minor version of these headers: additions.
#define CMDCODE_VERSION_MINOR 1
/// The patch version of these headers: mends.
#define CMDCODE_VERSION_PATCH 0

#define CMDCODE_DETAIL_TEXT(x) #x
#define CMDCODE_DETAIL_VERSION_TEXT(major, minor, patch) \
  CMDCODE_DETAIL_TEXT(major) "." CMDCODE_DETAIL_TEXT(minor) "." CMDCODE_DETAIL_TEXT(patch)
/// The headers' version as a string literal, "MAJOR.MINOR.PATCH".
#define CMDCODE_VERSION_STRING \
  CMDCODE_DETAIL_VERSION_TEXT(CMDCODE_VERSION_MAJOR, CMDCODE_VERSION_MINOR, CMDCODE_VERSION_PATCH)

/// MAJOR * 10000 + MINOR * 100 + PATCH, for comparisons in `#if`.
#define CMDCODE_VERSION \
  (CMDCODE_VERSION_MAJOR * 10000 + CMDCODE_VERSION_MINOR * 100 + CMDCODE_VERSION_PATCH)

namespace cmdcode {

/// The version of the library linked in, "MAJOR.MINOR.PATCH", a static
/// text; it can differ from CMDCODE_VERSION_STRING when a program runs with
/// another shared build.
CMDCODE_API const char* versionString() noexcept;

}  // namespace cmdcode
