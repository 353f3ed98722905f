// A terminal's bytes for the key decoder, one read at a time. Internal to
// the library.
#pragma once

#include <poll.h>

#include <cerrno>

#include "platform/posix/descriptor.hpp"
#include "platform/posix/key_decoder.hpp"

namespace cmdcode::platform::tty {

class TerminalBytes final : public keys::ByteSource {
 public:
  explicit TerminalBytes(int fd) : fd_(fd) {}

  int next(int timeoutMs) override {
    if (timeoutMs >= 0) {
      pollfd ready{fd_, POLLIN, 0};
      int count;
      do {
        count = ::poll(&ready, 1, timeoutMs);
      } while (count < 0 && errno == EINTR);
      if (count <= 0) return keys::kNoKey;
    }
    unsigned char byte;
    return readRetrying(fd_, &byte, 1) == 1 ? byte : keys::kNoKey;
  }

 private:
  int fd_;
};

}  // namespace cmdcode::platform::tty
