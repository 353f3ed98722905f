#include "platform/posix/clipboard/program_failure.hpp"

#include "platform/posix/environment.hpp"

namespace cmdcode::platform {

std::string programFailure(std::string_view program, std::string_view said) {
  // Its last line break is no part of what it said.
  while (!said.empty() && (said.back() == '\n' || said.back() == '\r')) {
    said.remove_suffix(1);
  }
  const std::string name = escaped(program);
  if (said.empty()) {
    return name + " failed, or did not finish in time, without saying why";
  }
  return name + " failed: " + escaped(said);
}

}  // namespace cmdcode::platform
