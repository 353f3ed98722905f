// Why a helper program failed, for a person: its own words when it gave
// any, since it knows better than a guess. Internal to the library.
#pragma once

#include <string>
#include <string_view>

namespace cmdcode::platform {

// `program` is its path, `said` what it wrote on standard error.
std::string programFailure(std::string_view program, std::string_view said);

}  // namespace cmdcode::platform
