// A terminal's bytes for the key decoder, one read at a time. Internal to
// the library.
#pragma once

#include "editing/key_decoder.hpp"
#include "platform/posix/descriptor.hpp"
#include "platform/posix/system_calls.hpp"

namespace cmdcode::platform::tty {

class TerminalBytes final : public keys::ByteSource {
 public:
  explicit TerminalBytes(int fd) : fd_(fd) {}

  int next(int timeoutMs) override {
    if (timeoutMs >= 0) {
      pollfd ready{fd_, POLLIN, 0};
      const int count = retryOnInterrupt([&] { return ::poll(&ready, 1, timeoutMs); });
      if (count <= 0) {
        return keys::kNoKey;
      }
    }
    unsigned char byte;
    return readRetrying(fd_, &byte, 1) == 1 ? byte : keys::kNoKey;
  }

 private:
  int fd_;
};

}  // namespace cmdcode::platform::tty
