// One line read through the line editor after the prompt "> ", with room
// for a paste of a few MiB (the console's own reads keep at most 16,382
// characters); then the program ends. What scripts/bench_prompt.sh sets
// against `bash -c 'read -e'`.
#include <unistd.h>

#include <cstdint>
#include <memory>

#include "platform/posix/terminal/line_reader.hpp"

int main() {
  constexpr std::int32_t kRoom = std::int32_t{4} << 20;
  const auto line = std::make_unique<char[]>(kRoom);
  if (write(STDOUT_FILENO, "> ", 2) != 2) {
    return 1;
  }
  const std::int32_t count = cmdcode::platform::tty::readEditedLine(
      STDIN_FILENO, STDOUT_FILENO, "> ", line.get(), kRoom);
  return count >= 0 ? 0 : 1;
}
