#include "platform/posix/terminal/raw_mode.hpp"

#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdlib>

#include "platform/posix/system_calls.hpp"

namespace cmdcode::platform::tty {
namespace {

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGTSTP, SIGCONT};
constexpr int kSignalCount = sizeof kSignals / sizeof kSignals[0];

// What the handlers read. It is written only while the signals above are
// blocked on the writing thread and no handler of ours is installed, or by
// the handlers themselves, which block each other.
struct Held {
  int fd = -1;
  TerminalModes modes{};
  termios saved{};
  termios raw{};
  struct sigaction previous[kSignalCount] {};
  bool installed[kSignalCount]{};
};
Held held;
// Set while the terminal is meant to read raw; the handlers and the exit
// hook test it.
volatile sig_atomic_t rawWanted = 0;
// One raw hold at a time.
std::atomic<bool> holding{false};

int indexOf(int signal) {
  for (int i = 0; i < kSignalCount; ++i) {
    if (kSignals[i] == signal) {
      return i;
    }
  }
  return -1;
}

// tcsetattr is async-signal-safe; TCSANOW keeps the keys typed ahead.
bool setMode(const termios& mode) {
  return retryOnInterrupt([&] { return ::tcsetattr(held.fd, TCSANOW, &mode); }) == 0;
}

// write() is async-signal-safe; what the terminal does not take is lost, as
// it would be for any program that is ending.
void announce(const char* sequence) {
  if (sequence == nullptr || held.modes.outputFd < 0) {
    return;
  }
  std::size_t length = 0;
  while (sequence[length] != '\0') {
    ++length;
  }
  while (length > 0) {
    const ssize_t written =
        retryOnInterrupt([&] { return ::write(held.modes.outputFd, sequence, length); });
    if (written <= 0) {
      return;
    }
    sequence += written;
    length -= static_cast<std::size_t>(written);
  }
}

void leaveRaw() {
  setMode(held.saved);
  announce(held.modes.leave);
}

bool enterRaw() {
  if (!setMode(held.raw)) {
    return false;
  }
  announce(held.modes.enter);
  return true;
}

// A process in the background that changes the terminal's settings is
// stopped (SIGTTOU); it goes raw again when it is brought back.
void rawAgainIfForeground() {
  if (rawWanted != 0 && ::tcgetpgrp(held.fd) == ::getpgrp()) {
    enterRaw();
  }
}

void unblock(int signal) {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, signal);
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
}

// The signal's default action, now: the process ends (or stops, for
// SIGTSTP, and then carries on here when it is continued). The handler
// stays ours for the next time.
void takeDefaultCourse(int signal) {
  struct sigaction byDefault {};
  byDefault.sa_handler = SIG_DFL;
  sigemptyset(&byDefault.sa_mask);
  struct sigaction ours {};
  sigaction(signal, &byDefault, &ours);
  ::raise(signal);  // pending: the signal is blocked while its handler runs
  unblock(signal);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, signal);
  sigprocmask(SIG_BLOCK, &set, nullptr);
  sigaction(signal, &ours, nullptr);
}

void callPrevious(const struct sigaction& previous, int signal, siginfo_t* info, void* context) {
  if ((previous.sa_flags & SA_SIGINFO) != 0) {
    previous.sa_sigaction(signal, info, context);
  } else {
    previous.sa_handler(signal);
  }
}

bool isHandler(const struct sigaction& action) {
  return (action.sa_flags & SA_SIGINFO) != 0 ||
         (action.sa_handler != SIG_DFL && action.sa_handler != SIG_IGN);
}

void onSignal(int signal, siginfo_t* info, void* context) {
  const int savedErrno = errno;
  const int index = indexOf(signal);
  if (rawWanted != 0) {
    leaveRaw();
  }
  if (index >= 0 && isHandler(held.previous[index])) {
    callPrevious(held.previous[index], signal, info, context);
  } else if (signal != SIGCONT) {
    // SIGCONT's default course, going on, has happened already.
    takeDefaultCourse(signal);
  }
  // Still in the raw read: the process was continued, or the program's
  // handler returned.
  rawAgainIfForeground();
  errno = savedErrno;
}

void restoreAtExit() {
  if (rawWanted != 0) {
    rawWanted = 0;
    leaveRaw();
  }
}

// The signals of kSignals blocked on this thread while it lives.
class BlockedSignals {
 public:
  BlockedSignals() {
    sigset_t set;
    sigemptyset(&set);
    for (int signal : kSignals) {
      sigaddset(&set, signal);
    }
    pthread_sigmask(SIG_BLOCK, &set, &before_);
  }
  ~BlockedSignals() { pthread_sigmask(SIG_SETMASK, &before_, nullptr); }
  BlockedSignals(const BlockedSignals&) = delete;
  BlockedSignals& operator=(const BlockedSignals&) = delete;

 private:
  sigset_t before_;
};

void installHandlers() {
  struct sigaction ours {};
  ours.sa_sigaction = onSignal;
  ours.sa_flags = SA_SIGINFO | SA_RESTART;
  // Each handler runs with the others held off, so that they never see the
  // settings half changed.
  sigemptyset(&ours.sa_mask);
  for (int signal : kSignals) {
    sigaddset(&ours.sa_mask, signal);
  }
  for (int i = 0; i < kSignalCount; ++i) {
    held.installed[i] = false;
    if (sigaction(kSignals[i], nullptr, &held.previous[i]) != 0) {
      continue;
    }
    const bool ignored =
        (held.previous[i].sa_flags & SA_SIGINFO) == 0 && held.previous[i].sa_handler == SIG_IGN;
    if (ignored) {
      continue;
    }
    held.installed[i] = sigaction(kSignals[i], &ours, nullptr) == 0;
  }
}

void restoreHandlers() {
  for (int i = 0; i < kSignalCount; ++i) {
    if (held.installed[i]) {
      sigaction(kSignals[i], &held.previous[i], nullptr);
    }
    held.installed[i] = false;
  }
}

}  // namespace

RawMode::RawMode(int fd, const TerminalModes& modes) {
  if (holding.exchange(true)) {
    return;
  }
  termios saved;
  if (::tcgetattr(fd, &saved) != 0) {
    holding = false;
    return;
  }
  static const bool kExitHookRegistered = std::atexit(restoreAtExit) == 0;
  (void)kExitHookRegistered;

  termios raw = saved;
  raw.c_iflag &=
      ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
  raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;

  const BlockedSignals blocked;
  held.fd = fd;
  held.saved = saved;
  held.raw = raw;
  held.modes = modes;
  installHandlers();
  rawWanted = 1;
  active_ = enterRaw();
  if (!active_) {
    rawWanted = 0;
    restoreHandlers();
    holding = false;
  }
}

RawMode::~RawMode() {
  if (!active_) {
    return;
  }
  {
    // A signal that comes meanwhile waits, and then meets the program's own
    // handler and a terminal that reads lines again.
    const BlockedSignals blocked;
    rawWanted = 0;
    leaveRaw();
    restoreHandlers();
  }
  holding = false;
}

}  // namespace cmdcode::platform::tty
