// What every line read of this process shares, whichever platform's reader
// runs it: the history, and what the program told the console about its
// lines (completion, words, hints). One terminal serves the whole process,
// so there is one of these. Internal to the library.
#pragma once

#include "editing/kill_ring.hpp"
#include "editing/line_history.hpp"

namespace cmdcode::editing {

struct LineSession {
  LineHistory history;
  // What the reads killed, for any later read to yank.
  KillRing killRing;
};

// The process's session, made on first use.
LineSession& lineSession();

}  // namespace cmdcode::editing
