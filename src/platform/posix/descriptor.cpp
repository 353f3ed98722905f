#include "platform/posix/descriptor.hpp"

#include <unistd.h>

#include "platform/posix/system_calls.hpp"

namespace cmdcode::platform {

bool writeFully(int fd, const char* bytes, std::size_t count) {
  while (count > 0) {
    const ssize_t written = retryOnInterrupt([&] { return ::write(fd, bytes, count); });
    // A write that takes nothing would take nothing again: give up rather
    // than spin.
    if (written <= 0) {
      return false;
    }
    bytes += written;
    count -= static_cast<std::size_t>(written);
  }
  return true;
}

ssize_t readRetrying(int fd, void* bytes, std::size_t capacity) {
  return retryOnInterrupt([&] { return ::read(fd, bytes, capacity); });
}

// Closing is not retried after EINTR: on Linux the descriptor is gone then.
void Descriptor::reset(int fd) {
  if (fd_ >= 0) {
    ::close(fd_);
  }
  fd_ = fd;
}

}  // namespace cmdcode::platform
