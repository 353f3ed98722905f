/*
 * Turns deadlines into poll timeouts of at most a minute, so every wait rechecks the clock. It
 * closes descriptors with close_range where the kernel offers it, or else with a loop up to a
 * limit taken before the fork.
 */
#include "platform/posix/system_calls.hpp"

#include <fcntl.h>
#include <poll.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <climits>

namespace cmdcode::platform {

int pollTimeoutUntil(Clock::time_point deadline) {
  if (deadline == kNoDeadline) {
    return -1;
  }
  // Rounding up keeps 0.4 ms left from becoming 0, which would end a wait early; a past deadline
  // clamps to 0, and 90 s left clamps to 60000.
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
  return static_cast<int>(std::clamp<std::chrono::milliseconds::rep>(left.count(), 0, 60'000));
}

bool waitUntilReady(int fd, short events, Clock::time_point deadline) {
  for (;;) {
    const int timeout = pollTimeoutUntil(deadline);
    if (timeout == 0) {
      return false;
    }
    pollfd watched{fd, events, 0};
    const int ready = ::poll(&watched, 1, timeout);
    // A poll that hit its one-minute cap returns 0, and one cut short by a signal returns -1 with
    // EINTR; both go round again with a fresh timeout.
    if (ready > 0) {
      return true;
    }
    if (ready < 0 && errno != EINTR) {
      return false;
    }
  }
}

// If sysconf reports no limit (-1), the floor gives 256; the ceiling keeps the fallback close loop
// bounded.
long descriptorLimit() { return std::clamp(::sysconf(_SC_OPEN_MAX), 256L, 65536L); }

void closeDescriptorsFrom(int first, long limit) {
#if defined(__linux__) && defined(SYS_close_range)
  if (::syscall(SYS_close_range, static_cast<unsigned>(first), UINT_MAX, 0u) == 0) {
    return;
  }
#endif
  // Reached when close_range fails, for example on a kernel without it.
  for (long fd = first; fd < limit; ++fd) {
    ::close(static_cast<int>(fd));
  }
}

Descriptor openControllingTerminal(int accessMode) {
  return Descriptor(
      retryOnInterrupt([&] { return ::open("/dev/tty", accessMode | O_NOCTTY | O_CLOEXEC); }));
}

}  // namespace cmdcode::platform
