// The process's environment as the POSIX platform files read it, and values
// from it made safe to show. Internal to the library.
#pragma once

#include <string>
#include <string_view>

namespace cmdcode::platform {

// Whether the environment variable is set to something other than "".
bool isSet(const char* name);
// Its value, "" when unset.
std::string_view environmentValue(const char* name);

// A value from the environment or the file system as a message shows it:
// control characters, backslashes and bytes that are not ASCII as \xHH, so
// that no value can drive the terminal that shows the message.
std::string escaped(std::string_view value);

}  // namespace cmdcode::platform
