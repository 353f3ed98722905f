/*
 * Settles the standard options from the arguments and writes the tool's one-line messages to
 * standard error, each paired with its exit status. handleStandardOptions walks the arguments left
 * to right and returns at the first one that decides the run. Help and version text go through
 * printed, which flushes the console and turns a failed flush into outputFailed. A bad argument
 * goes through badArgument, which quotes it and reports it through reportError.
 */
#include "command_line.hpp"

#include <cstdio>
#include <string>

#include "cmdcode/console.hpp"
#include "cmdcode/version.hpp"
#include "quoted_text.hpp"

namespace cmdcode::app {
namespace {

// The argument is escaped and cut by quoted, so it shows as one line: "-x" for cmdcode gives
// "cmdcode: unknown option '-x' (try 'cmdcode --help')".
int badArgument(const ToolDescription& tool, const char* what, std::string_view argument) {
  reportError(
      tool, std::string(what) + " " + quoted(argument, '\'') + " (try '" + tool.name + " --help')");
  return kExitUsage;
}

// Help and version go to standard output like any other output, and fail
// like it.
int printed(const ToolDescription& tool) {
  return console.flush().bad() ? outputFailed(tool) : kExitSuccess;
}

}  // namespace

std::optional<int> handleStandardOptions(int argc, const char* const* argv,
                                         const ToolDescription& tool) {
  bool optionsEnded = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (!optionsEnded && (argument == "-h" || argument == "--help")) {
      console.write(tool.usage);
      return printed(tool);
    }
    if (!optionsEnded && argument == "--version") {
      console.write(tool.name).write(" ").write(CMDCODE_VERSION_STRING).write(newline);
      return printed(tool);
    }
    if (!optionsEnded && argument == "--") {
      optionsEnded = true;
      continue;
    }
    // A lone "-" is too short to be an option and falls through as an unexpected argument, as does
    // "-x" after "--".
    if (!optionsEnded && argument.size() > 1 && argument[0] == '-') {
      return badArgument(tool, "unknown option", argument);
    }
    // The tool takes no operands, so any argument not handled above ends the run, a second "--"
    // included.
    return badArgument(tool, "unexpected argument", argument);
  }
  // Reached only with no arguments or with a single "--".
  return std::nullopt;
}

void reportError(const ToolDescription& tool, std::string_view message) {
  const std::string line = std::string(tool.name) + ": " + std::string(message) + "\n";
  // The line is built whole and written in one call, then flushed so that it shows at once.
  std::fputs(line.c_str(), stderr);
  std::fflush(stderr);
}

int outputFailed(const ToolDescription& tool) {
  reportError(tool, "standard output could not be written");
  return kExitFailure;
}

int inputFailed(const ToolDescription& tool) {
  reportError(tool, "standard input could not be read");
  return kExitFailure;
}

}  // namespace cmdcode::app
