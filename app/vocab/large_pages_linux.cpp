// Linux: transparent huge pages, asked for region by region (madvise), as
// systems that offer them only on request are configured.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

#include "large_pages.hpp"

namespace cmdcode::vocab {

void adviseLargePages(const void* start, std::size_t bytes) {
  const long pageSize = sysconf(_SC_PAGESIZE);
  if (pageSize <= 0) {
    return;
  }
  const auto mask = static_cast<std::uintptr_t>(pageSize) - 1;
  const auto address = reinterpret_cast<std::uintptr_t>(start);
  const std::uintptr_t first = (address + mask) & ~mask;
  const std::uintptr_t end = (address + bytes) & ~mask;
  if (end > first) {
    // Advice: a refusal (no huge pages here) leaves the buffer as it was.
    // NOLINTNEXTLINE(performance-no-int-to-ptr): a page boundary is found as an integer
    static_cast<void>(madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE));
  }
}

}  // namespace cmdcode::vocab
