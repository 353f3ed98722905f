// Raw terminal input that does not outlive the process's hold on it.
// Internal to the library.
#pragma once

namespace cmdcode::platform::tty {

// For as long as it lives, the terminal `fd` reads raw: no line editing, no
// echo, and Ctrl+C, Ctrl+Z and Ctrl+\ are keys rather than signals; keys
// typed ahead stay. The settings it found are put back when it ends, and
// also on the ways out that skip its end:
// - SIGINT, SIGTERM, SIGHUP, SIGQUIT: the settings are put back, then the
//   signal takes its default course (the shell sees what ended the program);
// - SIGTSTP: put back, then the process stops; when it is continued in the
//   foreground (SIGCONT), raw again, and the read goes on;
// - exit() and a return from main on another thread: put back at exit.
// A signal the program handles itself goes to its handler with the settings
// put back, and the terminal reads raw again when the handler returns; a
// signal it ignores stays ignored. The handlers are there only while the
// terminal reads raw: the program's own come back when it ends. One raw hold
// at a time in a process: another one made meanwhile is not active.
// Modes of the terminal beyond its settings that go with the raw reading:
// `enter` is written to `outputFd` each time the terminal goes raw, `leave`
// each time its settings are put back, on all the paths above.
struct TerminalModes {
  int outputFd = -1;
  const char* enter = nullptr;
  const char* leave = nullptr;
};

class RawMode {
 public:
  explicit RawMode(int fd, const TerminalModes& modes = {});
  ~RawMode();
  RawMode(const RawMode&) = delete;
  RawMode& operator=(const RawMode&) = delete;

  bool active() const { return active_; }

 private:
  bool active_ = false;
};

}  // namespace cmdcode::platform::tty
