#pragma once

#include "options.hpp"

namespace cmdcode::vocab {

// Reads, checks and writes out the vocabulary that the options name.
// Returns the exit status: 0 clean, 1 when an error was found or an input
// or the output failed.
int run(const Options& options);

}  // namespace cmdcode::vocab
