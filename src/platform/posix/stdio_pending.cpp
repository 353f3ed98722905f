// How much C stdio's stdout holds, where the C library tells it without a
// lock or a system call (glibc, musl, and the BSDs that have stdio_ext.h).
#include <cstdio>

#include "platform/platform.hpp"

#if __has_include(<stdio_ext.h>)
#include <stdio_ext.h>
#define CMDCODE_HAVE_FPENDING 1
#else
#define CMDCODE_HAVE_FPENDING 0
#endif

namespace cmdcode::platform {

bool stdioHasPending() {
#if CMDCODE_HAVE_FPENDING
  return __fpending(stdout) != 0;
#else
  return false;
#endif
}

}  // namespace cmdcode::platform
