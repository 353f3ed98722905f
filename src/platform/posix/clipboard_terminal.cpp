#include "platform/posix/clipboard_terminal.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/posix/base64.hpp"
#include "platform/posix/descriptor.hpp"
#include "platform/posix/terminal.hpp"

namespace cmdcode::platform {
namespace {

bool isSet(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && value[0] != '\0';
}

// The controlling terminal, opened once: whatever standard output is, a
// file or a pipe, the sequence goes to the terminal alone.
int controllingTerminal() {
  static const int terminal = ::open("/dev/tty", O_WRONLY | O_NOCTTY | O_CLOEXEC);
  return terminal;
}

}  // namespace

bool terminalClipboardWanted(bool noDesktopClipboard) {
  const char* forced = std::getenv("CMDCODE_OSC52");
  if (forced != nullptr && (std::string_view(forced) == "1" || std::string_view(forced) == "0")) {
    return forced[0] == '1';
  }
  return noDesktopClipboard && (isSet("SSH_TTY") || isSet("SSH_CONNECTION") || isSet("TMUX"));
}

bool sendToTerminalClipboard(std::string_view text) {
  if (text.size() > kTerminalClipboardLimit) {
    return false;  // a cut text would be pasted as if it were whole
  }
  const int terminal = controllingTerminal();
  // A job in the background would be stopped for writing to the terminal,
  // or would write into what the foreground job is showing.
  if (terminal < 0 || !tty::inForeground(terminal)) {
    return false;
  }
  const std::string sequence = "\x1b]52;c;" + base64(text) + "\a";
  return writeFully(terminal, sequence.data(), sequence.size());
}

}  // namespace cmdcode::platform
