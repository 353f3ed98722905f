/*
 * Reports the library's version text, as it was compiled into the library itself.
 */
#include "cmdcode/version.hpp"

namespace cmdcode {

const char* versionString() noexcept { return CMDCODE_VERSION_STRING; }

}  // namespace cmdcode
