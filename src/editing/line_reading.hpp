// One read of a line through the line editor: keys in, the line shown after
// the prompt, until the line is accepted or the input ends. What the
// terminal is (its keys, its signals, its screen) comes from outside, so
// that any terminal, or a test's script, can drive it. Internal to the
// library.
#pragma once

#include <string_view>

#include "editing/key_source.hpp"
#include "editing/line_editor.hpp"
#include "editing/screen_sink.hpp"

namespace cmdcode::editing {

enum class ReadEnd {
  accepted,    // Enter: the editor's line() is the line read
  endOfInput,  // Ctrl+D on an empty line, or the terminal has gone
  failed,      // the terminal could not be waited on
};

// The prompt as it stands on the screen when a read begins.
struct Prompt {
  // What the console wrote on the row since its last line end (colours and
  // tabs included); may be empty or only part of what is on the row, when
  // the program wrote with printf or std::cout.
  std::string_view text;
  // The cursor's column (from 0) as the terminal reported it at the read's
  // start; -1 when it did not say.
  int column = -1;
};

// Reads into `editor` from `keys`, drawing on `screen`, where `prompt`
// stands before the cursor already.
ReadEnd readLine(LineEditor& editor, KeySource& keys, ScreenSink& screen, Prompt prompt);

}  // namespace cmdcode::editing
