// One key straight from the terminal, as a console's key reader gives it.
//
// The key is read from the controlling terminal, not from standard input, so
// a redirected input does not end the wait. For the read the terminal is put
// in raw mode: no line editing, no echo, and Ctrl+C, Ctrl+Z and Ctrl+\ are
// keys rather than signals. Keys typed ahead are kept: one of them ends the
// wait at once. The terminal's settings are put back on every return, and on
// the signals and exits that end or stop the process during the wait (see
// raw_mode.hpp). What the terminal sends is turned into keys by the key
// decoder.
#include <fcntl.h>
#include <poll.h>

#include <cerrno>

#include "platform/platform.hpp"
#include "platform/posix/chores.hpp"
#include "platform/posix/descriptor.hpp"
#include "platform/posix/key_decoder.hpp"
#include "platform/posix/raw_mode.hpp"
#include "platform/posix/terminal.hpp"

namespace cmdcode::platform {
namespace {

// The terminal's bytes, one read at a time.
class TerminalBytes final : public keys::ByteSource {
 public:
  explicit TerminalBytes(int fd) : fd_(fd) {}

  int next(int timeoutMs) override {
    if (timeoutMs >= 0) {
      pollfd ready{fd_, POLLIN, 0};
      const int count = retryOnInterrupt([&] { return ::poll(&ready, 1, timeoutMs); });
      if (count <= 0) return keys::kNoKey;
    }
    unsigned char byte;
    return readRetrying(fd_, &byte, 1) == 1 ? byte : keys::kNoKey;
  }

 private:
  int fd_;
};

// Keys span calls: the second code of an extended key, a byte read past a key.
keys::KeyDecoder decoder;

}  // namespace

int waitForKey() {
  if (const int code = decoder.takePendingCode(); code != keys::kNoKey) return code;
  const Descriptor terminal = openControllingTerminal(O_RDWR);
  if (!terminal.valid()) return keys::kNoKey;
  const tty::RawMode raw(terminal.get());
  if (!raw.active()) return keys::kNoKey;
  TerminalBytes bytes(terminal.get());
  return decoder.decode(bytes);
}

}  // namespace cmdcode::platform
