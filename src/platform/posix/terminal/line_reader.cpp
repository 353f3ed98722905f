// The editor at a terminal: keys in, the line shown after the prompt. The
// line takes one row; a line longer than the room scrolls sideways within
// it. Drawing moves the cursor relative to where it stands, so a prompt the
// console did not write stays on the screen. Escape sequences are xterm's
// (ECMA-48): CUU (CSI n A), CUB (CSI n D), EL (CSI K), ED (CSI J), CUP
// (CSI H), and bracketed paste (mode 2004), which xterm, tmux, VTE and most
// terminals know.
#include "platform/posix/terminal/line_reader.hpp"

#include <poll.h>
#include <signal.h>
#include <sys/select.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "editing/key_decoder.hpp"
#include "editing/line_editor.hpp"
#include "editing/line_view.hpp"
#include "platform/platform.hpp"
#include "platform/posix/descriptor.hpp"
#include "platform/posix/terminal/raw_mode.hpp"
#include "platform/posix/terminal/terminal.hpp"
#include "platform/posix/terminal/terminal_bytes.hpp"

namespace cmdcode::platform::tty {
namespace {

// The portable editor, drawn and fed here.
using editing::columnsOf;
using editing::LineEditor;
using editing::LineHistory;
using editing::LineView;
using editing::ShownLine;
using editing::shownWhole;
using editing::Outcome;

constexpr const char* kPasteMarksOn = "\x1b[?2004h";
constexpr const char* kPasteMarksOff = "\x1b[?2004l";

LineHistory& history() {
  static LineHistory lines;
  return lines;
}

std::string csi(int count, char final) { return "\x1b[" + std::to_string(count) + final; }

// --- Window changes ---------------------------------------------------------

volatile sig_atomic_t windowChanged = 0;
struct sigaction previousWindowAction {};

void onWindowChange(int signal, siginfo_t* info, void* context) {
  windowChanged = 1;
  const struct sigaction& previous = previousWindowAction;
  if ((previous.sa_flags & SA_SIGINFO) != 0) {
    previous.sa_sigaction(signal, info, context);
  } else if (previous.sa_handler != SIG_DFL && previous.sa_handler != SIG_IGN) {
    previous.sa_handler(signal);
  }
}

// For as long as it lives, SIGWINCH reaches this thread only inside wait(),
// so that a change of size that comes just before the wait still ends it.
class WindowWatch {
 public:
  WindowWatch() {
    sigset_t windowOnly;
    sigemptyset(&windowOnly);
    sigaddset(&windowOnly, SIGWINCH);
    pthread_sigmask(SIG_BLOCK, &windowOnly, &waitMask_);
    sigdelset(&waitMask_, SIGWINCH);
    struct sigaction ours {};
    ours.sa_sigaction = onWindowChange;
    ours.sa_flags = SA_SIGINFO;
    sigemptyset(&ours.sa_mask);
    windowChanged = 0;
    installed_ = sigaction(SIGWINCH, &ours, &previousWindowAction) == 0;
  }
  ~WindowWatch() {
    if (installed_) {
      sigaction(SIGWINCH, &previousWindowAction, nullptr);
    }
    sigset_t windowOnly;
    sigemptyset(&windowOnly);
    sigaddset(&windowOnly, SIGWINCH);
    if (!sigismember(&waitMask_, SIGWINCH)) {
      pthread_sigmask(SIG_UNBLOCK, &windowOnly, nullptr);
    }
  }
  WindowWatch(const WindowWatch&) = delete;
  WindowWatch& operator=(const WindowWatch&) = delete;

  enum class Event { Input, Resized, Failed };

  Event wait(int fd) {
    for (;;) {
      if (windowChanged != 0) {
        windowChanged = 0;
        return Event::Resized;
      }
      if (fd >= FD_SETSIZE) {
        return Event::Input;  // the read will wait
      }
      fd_set readable;
      FD_ZERO(&readable);
      FD_SET(fd, &readable);
      const int count = ::pselect(fd + 1, &readable, nullptr, nullptr, nullptr, &waitMask_);
      if (count > 0) {
        return Event::Input;
      }
      if (count < 0 && errno != EINTR) {
        return Event::Failed;
      }
    }
  }

 private:
  sigset_t waitMask_;
  bool installed_ = false;
};

bool inputWaiting(int fd) {
  pollfd ready{fd, POLLIN, 0};
  return ::poll(&ready, 1, 0) > 0;
}

// The terminal's bytes, with those read ahead while waiting for a report
// given back first.
class InputBytes final : public keys::ByteSource {
 public:
  explicit InputBytes(int fd) : terminal_(fd) {}

  int next(int timeoutMs) override {
    if (at_ < held_.size()) {
      return static_cast<unsigned char>(held_[at_++]);
    }
    held_.clear();
    at_ = 0;
    return terminal_.next(timeoutMs);
  }

  bool holding() const { return at_ < held_.size(); }

  // Asks for the cursor's position (DSR 6) and waits a moment for the
  // report, CSI row ; column R. Keys that come meanwhile are kept for the
  // decoder. The column from 0, or -1 without a report.
  int cursorColumn(int output) {
    writeFully(output, "\x1b[6n", 4);
    std::string pending;
    for (;;) {
      const int byte = terminal_.next(kReportWaitMs);
      if (byte == keys::kNoKey) {
        break;
      }
      pending += static_cast<char>(byte);
      const std::size_t start = pending.rfind("\x1b[");
      if (start == std::string::npos || pending.back() != 'R') {
        continue;
      }
      int row = 0;
      int column = 0;
      char end = 0;
      const std::string report = pending.substr(start + 2);
      if (std::sscanf(report.c_str(), "%d;%d%c", &row, &column, &end) == 3 && end == 'R') {
        pending.erase(start);
        keep(pending);
        return column - 1;
      }
    }
    keep(pending);
    return -1;
  }

 private:
  // A terminal on a slow link still answers within this.
  static constexpr int kReportWaitMs = 500;

  void keep(const std::string& bytes) {
    held_.erase(0, at_);
    at_ = 0;
    held_ += bytes;
  }

  tty::TerminalBytes terminal_;
  std::string held_;
  std::size_t at_ = 0;
};

// The text of a prompt without the control sequences (colours, say) that
// take no columns: CSI, its parameters and its final byte.
std::string withoutControlSequences(std::string_view text) {
  std::string plain;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\x1b' && i + 1 < text.size() && text[i + 1] == '[') {
      i += 2;
      while (i < text.size() && (text[i] < 0x40 || text[i] > 0x7E)) {
        ++i;
      }
      continue;
    }
    plain += text[i];
  }
  return plain;
}

// --- The row the line is shown on -------------------------------------------

class Screen {
 public:
  Screen(int input, int output, std::string_view prompt)
      : input_(input), output_(output), prompt_(prompt) {
    measure();
  }

  // The line as it is now, drawn over what was shown.
  void update(const LineEditor& editor) {
    std::string out;
    if (cursorColumn_ > 0) {
      out += csi(cursorColumn_, 'D');
    }
    draw(editor, out);
  }

  // Prompt and line again on the cursor's row, from its first column.
  void redraw(const LineEditor& editor, std::string out = {}) {
    out += "\r\x1b[J";
    out += prompt_;
    draw(editor, out);
  }

  void clearScreen(const LineEditor& editor) { redraw(editor, "\x1b[H\x1b[2J"); }

  // After a change of width the cursor's row may have been reflowed (tmux,
  // VTE and most terminals join and split rows to the new width; xterm and
  // the Linux console cut them). `column` is the cursor's column as the
  // terminal reports it now (from 0), or -1 when it did not say: a reflowed
  // row has put the cursor below the row's start, as many rows as the new
  // width makes of the columns before it.
  void resized(const LineEditor& editor, int column) {
    const int before = promptColumns_ + cursorColumn_;
    measure();
    const bool reflowed = column < 0 || column == before % width_;
    const int rowsUp = before >= width_ && reflowed ? before / width_ : 0;
    redraw(editor, rowsUp > 0 ? csi(rowsUp, 'A') : std::string());
  }

  // The whole line, as the terminal's own echo would leave it, and the
  // cursor on the next row.
  void finish(std::string_view line) {
    std::string out;
    if (cursorColumn_ > 0) {
      out += csi(cursorColumn_, 'D');
    }
    out += "\x1b[K";
    out += shownWhole(line);
    out += "\r\n";
    put(out);
    cursorColumn_ = 0;
  }

  // The whole line and the control key after it, as the terminal's own
  // echo would show them; the cursor stays after them.
  void finishWithControl(std::string_view line, const char* echo) {
    std::string out;
    if (cursorColumn_ > 0) {
      out += csi(cursorColumn_, 'D');
    }
    out += "\x1b[K";
    out += shownWhole(line);
    out += echo;
    put(out);
    cursorColumn_ = 0;
  }

  void bell() { put("\a"); }

  void put(const std::string& bytes) { writeFully(output_, bytes.data(), bytes.size()); }

 private:
  void measure() {
    int rows = 0;
    if (!tty::windowSize(input_, rows, width_)) {
      width_ = 80;
    }
    promptColumns_ = columnsOf(withoutControlSequences(prompt_)) % width_;
  }

  void draw(const LineEditor& editor, std::string& out) {
    const ShownLine shown =
        view_.show(editor.label(), editor.line(), editor.cursor(), width_ - promptColumns_);
    out += shown.text;
    out += "\x1b[K";
    if (shown.columns > shown.cursorColumn) {
      out += csi(shown.columns - shown.cursorColumn, 'D');
    }
    put(out);
    cursorColumn_ = shown.cursorColumn;
  }

  int input_;
  int output_;
  std::string prompt_;
  int width_ = 80;
  int promptColumns_ = 0;
  int cursorColumn_ = 0;  // from the first column after the prompt
  LineView view_;
};

// Raises `signal` as the terminal would have for its key. The raw mode's
// handlers put the settings back first; when the program lives on (it
// handles or ignores the signal, or is continued after a stop), the read
// goes on.
void raiseForKey(int signal) { ::raise(signal); }

std::int32_t deliver(const std::string& line, char* buffer, std::int32_t capacity) {
  auto count = static_cast<std::int32_t>(line.size());
  std::memcpy(buffer, line.data(), line.size());
  if (count < capacity) {
    buffer[count++] = '\r';
  }
  if (count < capacity) {
    buffer[count++] = '\n';
  }
  return count;
}

}  // namespace

bool terminalTakesSequences() {
  const char* term = std::getenv("TERM");
  return term != nullptr && term[0] != '\0' && std::strcmp(term, "dumb") != 0;
}

void setHistoryBound(std::size_t bound) { history().setBound(bound); }

std::int32_t readEditedLine(int input, int output, std::string_view prompt, char* buffer,
                            std::int32_t capacity) {
  const tty::RawMode raw(input, {output, kPasteMarksOn, kPasteMarksOff});
  if (!raw.active()) {
    return kNotEdited;
  }
  WindowWatch window;
  Screen screen(input, output, prompt);
  LineEditor editor(history(), static_cast<std::size_t>(capacity));
  keys::KeyDecoder decoder;
  InputBytes bytes(input);
  bool stale = false;
  for (;;) {
    if (!decoder.holdsByte() && !bytes.holding()) {
      // Keys that came together (a paste, a held key) are shown once.
      if (stale && !inputWaiting(input)) {
        screen.update(editor);
        stale = false;
      }
      const WindowWatch::Event event = window.wait(input);
      if (event == WindowWatch::Event::Resized) {
        screen.resized(editor, bytes.cursorColumn(output));
        continue;
      }
      if (event == WindowWatch::Event::Failed) {
        return kReadFailed;
      }
    }
    const keys::Key key = decoder.next(bytes);
    // The terminal has gone (a hang-up) or cannot be read.
    if (key.kind == keys::KeyKind::End) {
      return kEndOfInput;
    }
    switch (editor.apply(key)) {
      case Outcome::Editing:
        stale = true;
        break;
      case Outcome::Refused:
        screen.bell();
        break;
      case Outcome::Accepted:
        screen.finish(editor.line());
        return deliver(editor.line(), buffer, capacity);
      case Outcome::EndOfInput:
        return kEndOfInput;
      case Outcome::Interrupt:
      case Outcome::Quit:
        screen.finishWithControl(editor.line(), key.byte == 0x03 ? "^C" : "^\\");
        raiseForKey(key.byte == 0x03 ? SIGINT : SIGQUIT);
        // The program lives on: as the terminal does, forget the line.
        editor.clearLine();
        screen.redraw(editor, "\r\n");
        stale = false;
        break;
      case Outcome::Suspend:
        screen.update(editor);
        raiseForKey(SIGTSTP);
        screen.redraw(editor);
        stale = false;
        break;
      case Outcome::ClearScreen:
        screen.clearScreen(editor);
        stale = false;
        break;
    }
  }
}

}  // namespace cmdcode::platform::tty
