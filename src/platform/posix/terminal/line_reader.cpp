// The line editor at a terminal descriptor: the portable read
// (editing/line_reading.hpp) given the terminal's keys, its changes of size,
// its signals and its screen. Bracketed paste (mode 2004), which xterm, tmux,
// VTE and most terminals know, is on while the terminal reads raw.
#include "platform/posix/terminal/line_reader.hpp"

#include <fcntl.h>
#include <signal.h>
#include <sys/select.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "editing/key_decoder.hpp"
#include "editing/key_source.hpp"
#include "editing/line_editor.hpp"
#include "editing/line_reading.hpp"
#include "editing/line_session.hpp"
#include "editing/screen_sink.hpp"
#include "platform/line_delivery.hpp"
#include "platform/platform.hpp"
#include "platform/posix/descriptor.hpp"
#include "platform/posix/terminal/raw_mode.hpp"
#include "platform/posix/terminal/terminal.hpp"
#include "platform/posix/terminal/terminal_input.hpp"

namespace cmdcode::platform::tty {
namespace {

using editing::LineEditor;
using editing::LineHistory;
using editing::ReadEnd;
using editing::SignalKey;
using editing::Wake;

constexpr const char* kPasteMarksOn = "\x1b[?2004h";
constexpr const char* kPasteMarksOff = "\x1b[?2004l";

LineHistory& history() { return editing::lineSession().history; }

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

// --- Wakes from other threads ----------------------------------------------

// A pipe whose read end the wait watches beside the terminal: a byte written
// to it by a thread that printed above the prompt ends the wait. Made at the
// first read, kept for the process; both ends never block.
class WakePipe {
 public:
  WakePipe() {
    int ends[2];
    if (::pipe(ends) != 0) {
      return;
    }
    for (const int end : ends) {
      ::fcntl(end, F_SETFD, FD_CLOEXEC);
      ::fcntl(end, F_SETFL, ::fcntl(end, F_GETFL) | O_NONBLOCK);
    }
    readEnd_ = ends[0];
    writeEnd_ = ends[1];
  }

  // -1 when the pipe could not be made: texts then wait for the next key.
  int readEnd() const { return readEnd_; }

  // A full pipe has woken the reader already.
  void wake() const {
    if (writeEnd_ >= 0) {
      const char byte = 1;
      [[maybe_unused]] const ssize_t written = ::write(writeEnd_, &byte, 1);
    }
  }

  void drain() const {
    char bytes[64];
    while (::read(readEnd_, bytes, sizeof bytes) > 0) {
    }
  }

 private:
  int readEnd_ = -1;
  int writeEnd_ = -1;
};

const WakePipe& wakePipe() {
  static const WakePipe kPipe;
  return kPipe;
}

sigset_t windowSignalOnly() {
  sigset_t windowOnly;
  sigemptyset(&windowOnly);
  sigaddset(&windowOnly, SIGWINCH);
  return windowOnly;
}

// For as long as it lives, SIGWINCH reaches this thread only inside wait(),
// so that a change of size that comes just before the wait still ends it.
class WindowWatch {
 public:
  WindowWatch() {
    const sigset_t windowOnly = windowSignalOnly();
    pthread_sigmask(SIG_BLOCK, &windowOnly, &waitMask_);
    // A caller that blocks SIGWINCH itself keeps it blocked afterwards.
    blockedBefore_ = sigismember(&waitMask_, SIGWINCH) == 1;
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
    if (!blockedBefore_) {
      const sigset_t windowOnly = windowSignalOnly();
      pthread_sigmask(SIG_UNBLOCK, &windowOnly, nullptr);
    }
  }
  WindowWatch(const WindowWatch&) = delete;
  WindowWatch& operator=(const WindowWatch&) = delete;

  // What ended the wait: input, a change of size, text printed from
  // another thread (a byte in `wakeFd`, -1 for none), or a failure.
  Wake::Reason wait(int fd, int wakeFd) {
    for (;;) {
      if (windowChanged != 0) {
        windowChanged = 0;
        return Wake::Reason::resized;
      }
      if (fd >= FD_SETSIZE || wakeFd >= FD_SETSIZE) {
        return Wake::Reason::input;  // the read will wait
      }
      fd_set readable;
      FD_ZERO(&readable);
      FD_SET(fd, &readable);
      if (wakeFd >= 0) {
        FD_SET(wakeFd, &readable);
      }
      const int count =
          ::pselect(std::max(fd, wakeFd) + 1, &readable, nullptr, nullptr, nullptr, &waitMask_);
      if (count > 0 && wakeFd >= 0 && FD_ISSET(wakeFd, &readable)) {
        wakePipe().drain();
        return Wake::Reason::printed;
      }
      if (count > 0) {
        return Wake::Reason::input;
      }
      if (count < 0 && errno != EINTR) {
        return Wake::Reason::failed;
      }
    }
  }

 private:
  sigset_t waitMask_;
  bool installed_ = false;
  bool blockedBefore_ = false;
};

// Whether the terminal has answered the question where its cursor is. One
// that lets it pass unanswered is not asked again: every read would wait.
bool terminalAnswers = true;

// What arrived during one read and was not its line (the rest of a paste
// of several lines), given to the next read first.
std::string& keptInput() {
  static std::string bytes;
  return bytes;
}

// The terminal's keys, read through the key decoder; a change of the
// window's size ends a wait for them.
class TerminalKeys final : public editing::KeySource {
 public:
  TerminalKeys(int input, int output, std::string kept)
      : input_(input), output_(output), bytes_(input, std::move(kept)) {}

  bool holdsInput() const override { return decoder_.holdsByte() || bytes_.holding(); }

  bool inputReady() override { return decoder_.holdsByte() || bytes_.ready(); }

  Wake wait() override {
    const Wake::Reason reason = window_.wait(input_, wakePipe().readEnd());
    if (reason == Wake::Reason::resized) {
      return {reason, cursorColumn()};
    }
    return {reason};
  }

  keys::Key next() override {
    keys::Key key = decoder_.next(bytes_);
    if (key.kind == keys::KeyKind::pasteStart || key.kind == keys::KeyKind::pasteEnd) {
      pasting_ = key.kind == keys::KeyKind::pasteStart;
    }
    return key;
  }

  void wake() override { wakePipe().wake(); }

  // The cursor's column from 0, as the terminal reports it; -1 when it
  // does not.
  int cursorColumn() {
    if (!terminalAnswers) {
      return -1;
    }
    const int column = bytes_.cursorColumn(output_, kReportWaitMs);
    terminalAnswers = column >= 0;
    return column;
  }

  // What came after the line: the bytes read and not yet decoded, what the
  // terminal has ready now and, when the line ended inside a paste, the
  // rest of the paste, as it still comes. A paste is marked again, so that
  // the next read takes the rest as pasted too.
  std::string unreadInput() {
    std::string unread = decoder_.takeHeld();
    unread += bytes_.takeUnread(pasting_ ? kPasteEnd : "", keys::kSequenceGapMs);
    if (pasting_) {
      unread.insert(0, kPasteStart);
    }
    return unread;
  }

  // The raw mode's handlers put the settings back first (raw_mode.hpp).
  void raise(SignalKey key) override {
    switch (key) {
      case SignalKey::interrupt:
        ::raise(SIGINT);
        break;
      case SignalKey::quit:
        ::raise(SIGQUIT);
        break;
      case SignalKey::suspend:
        ::raise(SIGTSTP);
        break;
    }
  }

 private:
  // A terminal on a slow link still answers within this.
  static constexpr int kReportWaitMs = 500;
  static constexpr std::string_view kPasteStart = "\x1b[200~";
  static constexpr std::string_view kPasteEnd = "\x1b[201~";

  int input_;
  int output_;
  WindowWatch window_;
  keys::KeyDecoder decoder_;
  TerminalInput bytes_;
  bool pasting_ = false;
};

class TerminalScreen final : public editing::ScreenSink {
 public:
  TerminalScreen(int input, int output) : input_(input), output_(output) {}

  void write(std::string_view bytes) override { writeFully(output_, bytes.data(), bytes.size()); }

  int columns() override {
    int rows = 0;
    int columns = 0;
    return windowSize(input_, rows, columns) ? columns : 0;
  }

 private:
  int input_;
  int output_;
};

}  // namespace

bool terminalTakesSequences() {
  const char* term = std::getenv("TERM");
  return term != nullptr && term[0] != '\0' && std::strcmp(term, "dumb") != 0;
}

void setHistoryBound(std::size_t bound) { history().setBound(bound); }

std::int32_t readEditedLine(int input, int output, std::string_view prompt, char* buffer,
                            std::int32_t capacity, int secretMask) {
  const RawMode raw(input, {output, kPasteMarksOn, kPasteMarksOff});
  if (!raw.active()) {
    return kNotEdited;
  }
  TerminalKeys keys(input, output, std::move(keptInput()));
  keptInput().clear();
  TerminalScreen screen(input, output);
  LineEditor editor(history(), static_cast<std::size_t>(capacity));
  if (secretMask != kNotSecret) {
    // A secret's own ring, wiped with the editor; no words, no hint, no
    // looks, which would tell what it holds.
    editor.keepSecret(static_cast<char>(secretMask));
  } else {
    editor.useKillRing(editing::lineSession().killRing);
    editor.assist(editing::assistsOf(editing::lineSession()));
  }
  const editing::Prompt shown{prompt, keys.cursorColumn()};
  const ReadEnd end = editing::readLine(editor, keys, screen, shown);
  keptInput() = keys.unreadInput();
  switch (end) {
    case ReadEnd::accepted:
      return deliverLine(editor.line(), buffer, capacity);
    case ReadEnd::endOfInput:
      return kEndOfInput;
    case ReadEnd::failed:
      break;
  }
  return kReadFailed;
}

}  // namespace cmdcode::platform::tty
