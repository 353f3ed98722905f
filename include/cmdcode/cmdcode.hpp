// cmdcode: console, clipboard, text and number helpers, MD5.
#pragma once

#include "cmdcode/clipboard.hpp"
#include "cmdcode/console.hpp"
#include "cmdcode/decimal.hpp"
#include "cmdcode/md5.hpp"
#include "cmdcode/parse.hpp"
#include "cmdcode/text.hpp"
#include "cmdcode/version.hpp"
