#pragma once

#include "command_line.hpp"

namespace cmdcode::app {

// Prompts with ">", reads a word, publishes its command code on the
// clipboard and echoes it, until the word's code is that of "quit" or the
// input ends (kExitSuccess), or until the output cannot be written or the
// input read (kExitFailure, said on standard error). Returns the exit status.
int runPromptLoop(const ToolDescription& tool);

}  // namespace cmdcode::app
