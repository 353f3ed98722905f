#include <csignal>

#include "command_line.hpp"
#include "prompt_loop.hpp"

namespace {

constexpr cmdcode::app::ToolDescription kTool{
    "cmdcode",
    "Usage: cmdcode [OPTION]\n"
    "Shows the command code of each word typed after the prompt '>' and puts it\n"
    "on the clipboard as decimal text, until a word with the code of 'quit'.\n"
    "Reads one word a line; stops at the end of the input as well.\n"
    "\n"
    "  -h, --help     show this help and exit\n"
    "      --version  show the version and exit\n"
    "\n"
    "Exit status: 0 after 'quit' or at the end of the input, 1 when the input\n"
    "could not be read or the output not written, 2 for a bad argument.\n"
    "See cmdcode(1).\n"};

}  // namespace

int main(int argc, char** argv) {
  if (const auto status = cmdcode::app::handleStandardOptions(argc, argv, kTool)) {
    return *status;
  }
#ifdef SIGPIPE
  // An output nobody reads any more is a failed write to report, as any
  // other, rather than a signal that ends the tool without a word.
  std::signal(SIGPIPE, SIG_IGN);
#endif
  return cmdcode::app::runPromptLoop(kTool);
}
