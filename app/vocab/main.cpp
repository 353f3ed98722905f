/*
 * Parses the command line, answers --help and --version itself, and otherwise runs the check,
 * whose result is the exit status: 2 for a wrong command line, 1 when memory runs out.
 */
#include <cstdio>
#include <new>

#include "options.hpp"
#include "run.hpp"
#include "version.hpp"

int main(int argc, char** argv) {
  using namespace cmdcode::vocab;
  const ParsedOptions parsed = parseOptions(argc, argv);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "cmdcode-vocab: %s (try 'cmdcode-vocab --help')\n", parsed.error.c_str());
    return 2;
  }
  if (parsed.options.help) {
    std::fputs(usageText(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
  }
  if (parsed.options.version) {
    std::printf("cmdcode-vocab %.*s\n", static_cast<int>(kVersion.size()), kVersion.data());
    return std::fflush(stdout) == 0 ? 0 : 1;
  }
  // A large vocabulary can make many reports: write them in blocks.
  static char reportBuffer[1 << 16];
  // This must come before anything is written to stderr; the buffer is static so that it still
  // exists when stderr is flushed after main returns.
  std::setvbuf(stderr, reportBuffer, _IOFBF, sizeof reportBuffer);
  try {
    return run(parsed.options);
  } catch (const std::bad_alloc&) {
    std::fflush(stdout);
    std::fputs("cmdcode-vocab: error: out of memory\n", stderr);
    return 1;
  }
}
