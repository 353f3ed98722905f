// A console made ready for the line editor: its input gives key events
// (no line mode, no echo) and tells of changes of size, and its output takes
// the editor's drawing. The modes it found come back when it ends, and on
// the ways a process may end meanwhile: a console control event, whose
// handlers run on a thread of their own, and std::exit from another thread.
// The console is shared with the shell that started the program, which
// must not be left without its line mode. Internal to the library.
#pragma once

#include "platform/win32/native.hpp"

namespace cmdcode::platform {

class RawConsole {
 public:
  RawConsole(HANDLE input, HANDLE output);
  ~RawConsole();
  RawConsole(const RawConsole&) = delete;
  RawConsole& operator=(const RawConsole&) = delete;

  // False when the input would not give key events: the console's own line
  // reading must serve.
  bool active() const { return active_; }
  // True when the output carries out virtual-terminal sequences itself.
  bool takesSequences() const { return sequences_; }

  // Signalled when Ctrl+C has reached the process (as a CTRL_C_EVENT, which
  // the console sends itself) during the read; reset by whoever waits on it.
  static HANDLE interrupted();

  // After a control event that the program lived through: the modes the
  // handler put back are set for the editor again.
  void resume() const;

 private:
  bool active_ = false;
  bool sequences_ = false;
  bool handlerAdded_ = false;
};

}  // namespace cmdcode::platform
