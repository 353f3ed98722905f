// Where the line reader's keys come from: a terminal, its bytes read through
// the key decoder, with the waits between them. Internal to the library.
//
// The reader keeps no clock: the only time it has to bound is the gap after
// an Esc and the wait for a report the terminal was asked for, and both are
// timed where the bytes are read.
#pragma once

#include "editing/key_decoder.hpp"
#include "editing/printed_above.hpp"

namespace cmdcode::editing {

// What ended a wait for keys.
struct Wake {
  // printed: text waits to be drawn above the prompt (printed_above.hpp).
  enum class Reason { input, resized, failed, printed };
  Reason reason = Reason::input;
  // After `resized`: the cursor's column as the terminal reports it now
  // (from 0), or -1 when it did not say (see LineScreen::resized).
  int cursorColumn = -1;
};

// The keys a terminal's line mode would have turned into signals.
enum class SignalKey { interrupt, quit, suspend };

class KeySource : public ReaderWaker {
 public:
  // Ends a wait() from another thread with Reason::printed. A source that
  // cannot be woken draws the text printed when its next key comes.
  void wake() override {}

  // True when bytes read ahead (past the last key, or while waiting for a
  // report) are still held, so that the next key needs no wait.
  virtual bool holdsInput() const = 0;

  // True when the terminal has more bytes ready at once: keys that came
  // together (a paste, a held key) are then drawn once, after the last.
  virtual bool inputReady() = 0;

  // Waits, without a time limit, for input or a change of the window's size.
  virtual Wake wait() = 0;

  // The next key; KeyKind::end when the terminal has gone or cannot be read.
  virtual keys::Key next() = 0;

  // Does for `key` what the terminal's line mode would have done: raises its
  // signal. Returns when the program lives on (it handles or ignores the
  // signal, or is continued after a stop), and the read goes on.
  virtual void raise(SignalKey key) = 0;

 protected:
  ~KeySource() = default;
};

}  // namespace cmdcode::editing
