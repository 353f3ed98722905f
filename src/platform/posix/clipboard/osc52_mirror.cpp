#include "platform/posix/clipboard/osc52_mirror.hpp"

#include <fcntl.h>
#include <unistd.h>

#include "platform/posix/clipboard/base64.hpp"
#include "platform/posix/system_calls.hpp"
#include "platform/posix/terminal/terminal.hpp"

namespace cmdcode::platform {
namespace {

// The controlling terminal, opened once: whatever standard output is, a
// file or a pipe, the sequence goes to the terminal alone.
int controllingTerminal() {
  static const int kTerminal = openControllingTerminal(O_WRONLY).release();
  return kTerminal;
}

class Osc52Mirror final : public ClipboardBackend {
 public:
  // The sequence is sent; whether the terminal takes it, nothing says.
  std::string name() const override {
    return "the terminal through OSC 52 (it reaches the clipboard where the terminal allows it)";
  }
  bool hasText() override { return false; }
  bool readText(std::string&) override {
    why_ = "the terminal's clipboard cannot be read back";
    return false;
  }
  bool clear() override { return true; }
  std::string failure() const override { return why_; }

  bool writeText(std::string_view text) override {
    if (text.size() > kTerminalClipboardLimit) {
      // A cut text would be pasted as if it were whole.
      why_ = "the text is longer than terminals take (" + std::to_string(kTerminalClipboardLimit) +
             " bytes)";
      return false;
    }
    const int terminal = controllingTerminal();
    if (terminal < 0) {
      why_ = "there is no terminal to send it through (OSC 52): run ssh with -t";
      return false;
    }
    // A job in the background would be stopped for writing to the terminal,
    // or would write into what the foreground job is showing.
    if (!tty::inForeground(terminal)) {
      why_ = "this program is not in the terminal's foreground";
      return false;
    }
    const std::string sequence = "\x1b]52;c;" + base64(text) + "\a";
    if (!writeFully(terminal, sequence.data(), sequence.size())) {
      why_ = "the terminal did not take the sequence";
      return false;
    }
    return true;
  }

 private:
  std::string why_;
};

}  // namespace

std::unique_ptr<ClipboardBackend> makeOsc52Mirror() { return std::make_unique<Osc52Mirror>(); }

}  // namespace cmdcode::platform
