// What every line read of this process shares, whichever platform's reader
// runs it: the history, and what the program told the console about its
// lines (completion, words, hints). One terminal serves the whole process,
// so there is one of these. Internal to the library.
#pragma once

#include <string>

#include "editing/kill_ring.hpp"
#include "editing/line_assists.hpp"
#include "editing/line_history.hpp"
#include "editing/word_list.hpp"

namespace cmdcode::editing {

struct LineSession {
  LineHistory history;
  // What the reads killed, for any later read to yank.
  KillRing killRing;
  // The program's completion of the word at the cursor; empty: none.
  Completer completion;
  // The program's words, for Tab, the hint and the word look.
  WordList words;
  // The look of a known word, an escape sequence (SGR); empty: plain.
  std::string wordLook;
};

// The process's session, made on first use.
LineSession& lineSession();

// What a read is given of `session`: its completion and its words, and
// their looks unless the user asked for no colour (NO_COLOR set and not
// empty), when known words are plain and no hint is shown.
LineAssists assistsOf(const LineSession& session);

}  // namespace cmdcode::editing
