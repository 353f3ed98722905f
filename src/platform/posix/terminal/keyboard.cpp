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

#include "editing/key_decoder.hpp"
#include "platform/platform.hpp"
#include "platform/posix/descriptor.hpp"
#include "platform/posix/system_calls.hpp"
#include "platform/posix/terminal/raw_mode.hpp"
#include "platform/posix/terminal/terminal.hpp"
#include "platform/posix/terminal/terminal_bytes.hpp"

namespace cmdcode::platform {
namespace {

// Keys span calls: the second code of an extended key, a byte read past a key.
keys::KeyDecoder decoder;

}  // namespace

int waitForKey() {
  if (const int code = decoder.takePendingCode(); code != keys::kNoKey) {
    return code;
  }
  const Descriptor terminal = openControllingTerminal(O_RDWR);
  if (!terminal.valid()) {
    return keys::kNoKey;
  }
  const tty::RawMode raw(terminal.get());
  if (!raw.active()) {
    return keys::kNoKey;
  }
  tty::TerminalBytes bytes(terminal.get());
  return decoder.decode(bytes);
}

}  // namespace cmdcode::platform
