#include "platform/line_delivery.hpp"

#include <algorithm>
#include <cstddef>

namespace cmdcode::platform {

std::int32_t deliverLine(std::string_view line, char* buffer, std::int32_t capacity) {
  // The editor keeps the line within the capacity; the copy is bounded all
  // the same, since overrunning the caller's buffer would be far worse.
  auto count = static_cast<std::int32_t>(
      std::min<std::size_t>(line.size(), static_cast<std::size_t>(std::max(capacity, 0))));
  std::copy_n(line.data(), count, buffer);
  if (count < capacity) {
    buffer[count++] = '\r';
  }
  if (count < capacity) {
    buffer[count++] = '\n';
  }
  return count;
}

}  // namespace cmdcode::platform
