// What every program of this package does at its edges: the standard
// options, the exit statuses, and one-line messages on standard error.
#pragma once

#include <optional>
#include <string_view>

namespace cmdcode::app {

// Exit statuses, as Unix tools give them.
inline constexpr int kExitSuccess = 0;
inline constexpr int kExitFailure = 1;  // the input or the output failed
inline constexpr int kExitUsage = 2;    // a bad argument

struct ToolDescription {
  const char* name;   // first word of --version and of every message
  const char* usage;  // what --help prints, ending in a line end
};

// Handles the arguments of a program that takes only the standard options:
// -h and --help print the usage, --version prints "NAME VERSION", each on
// standard output; "--" ends the options. Arguments are taken from left to
// right and the first that settles the run wins. Returns the exit status
// when the arguments settle the run (a bad argument gets one line on
// standard error and kExitUsage), nothing when the program should go on.
std::optional<int> handleStandardOptions(int argc, const char* const* argv,
                                         const ToolDescription& tool);

// One line on standard error: "NAME: MESSAGE".
void reportError(const ToolDescription& tool, std::string_view message);

// kExitFailure, after saying on standard error that standard output could
// not be written or standard input could not be read.
int outputFailed(const ToolDescription& tool);
int inputFailed(const ToolDescription& tool);

}  // namespace cmdcode::app
