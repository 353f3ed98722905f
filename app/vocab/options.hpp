#pragma once

#include <string>
#include <vector>

namespace cmdcode::vocab {

struct Options {
  bool help = false;
  bool version = false;
  bool header = false;  // write a C++ header instead of the list of codes
  bool quiet = false;   // write no list of codes, only the reports
  bool strict = false;  // warnings fail the check as errors do
  std::string enumName = "Command";
  std::string nameSpace;
  std::vector<std::string> files;  // "-" is standard input; none means it alone
};

// The options of a command line, or, in `error`, one line that says what is
// wrong with it, the arguments in it escaped.
struct ParsedOptions {
  Options options;
  std::string error;
};

ParsedOptions parseOptions(int argc, const char* const* argv);

// The text of --help.
const char* usageText();

}  // namespace cmdcode::vocab
