/// @file
/// CMDCODE_API marks what a shared cmdcode exports; everything else stays
/// inside the library. The build defines CMDCODE_SHARED for a shared library
/// and its users (the CMake package and cmdcode.pc pass it on), and
/// CMDCODE_BUILDING while compiling the library itself; a static library
/// needs neither and the mark is empty.
#pragma once

#include "cmdcode/detail/language_check.hpp"

#if defined(CMDCODE_SHARED)
#if defined(_WIN32) || defined(__CYGWIN__)
#if defined(CMDCODE_BUILDING)
#define CMDCODE_API __declspec(dllexport)
#else
#define CMDCODE_API __declspec(dllimport)
#endif
#else
#define CMDCODE_API __attribute__((visibility("default")))
#endif
#else
#define CMDCODE_API
#endif
