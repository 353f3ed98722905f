/// @file
/// cmdcode: console, clipboard, text and number helpers, MD5. Includes every
/// public header.
#pragma once

#include "cmdcode/detail/language_check.hpp"

#include "cmdcode/clipboard.hpp"
#include "cmdcode/console.hpp"
#include "cmdcode/decimal.hpp"
#include "cmdcode/md5.hpp"
#include "cmdcode/parse.hpp"
#include "cmdcode/text.hpp"
#include "cmdcode/version.hpp"

/// @namespace cmdcode
/// Everything the library offers: the console, the clipboard, the text and
/// number helpers and the command code, MD5, the version.
