// The system calls every file of this platform makes the same way: retrying
// a call that a signal interrupted, waiting on a descriptor until a deadline,
// shedding inherited descriptors, and reaching the controlling terminal.
// Internal to the library.
#pragma once

#include <poll.h>

#include <cerrno>
#include <chrono>

#include "platform/posix/descriptor.hpp"

namespace cmdcode::platform {

using Clock = std::chrono::steady_clock;

// A wait that only the other side ends: its time is bounded by someone else
// (the parent of an owner process ends it when it does not answer).
inline constexpr Clock::time_point kNoDeadline = Clock::time_point::max();

// Makes `call` again while it fails with EINTR; gives its last result. For
// calls that fail with -1 and errno.
template <typename Call>
auto retryOnInterrupt(Call call) {
  for (;;) {
    auto result = call();
    if (!(result == -1 && errno == EINTR)) {
      return result;
    }
  }
}

// What is left until `deadline` as a poll(2) timeout: 0 once it has passed,
// -1 for kNoDeadline, never more than a minute at a time.
int pollTimeoutUntil(Clock::time_point deadline);

// Waits until `fd` is ready for `events` (POLLIN, POLLOUT). False once the
// deadline has passed, or when poll fails for a reason other than a signal.
// Hang-ups and errors count as ready: the next read or write tells them.
bool waitUntilReady(int fd, short events, Clock::time_point deadline);

// The highest descriptor number, plus one, that closeDescriptorsFrom must
// reach when the kernel cannot close a range at once. Asked before a fork,
// since the child may only make async-signal-safe calls.
long descriptorLimit();

// Closes every descriptor from `first` on. Async-signal-safe: for the child of
// a fork, on its way to exec or to serving as an owner process.
void closeDescriptorsFrom(int first, long limit);

// The process's controlling terminal (/dev/tty), whatever its standard
// streams are; not valid when the process has none. It never becomes the
// controlling terminal of a process that has none, and no program started
// later inherits it.
Descriptor openControllingTerminal(int accessMode);

}  // namespace cmdcode::platform
