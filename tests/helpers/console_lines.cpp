// Writes LINES lines of text and numbers through the console, in five
// writes a line, and returns from main without a flush of its own: the
// console's teardown hands over the last bytes.
//
//   console_lines LINES [exit]
//
// With "exit" the program ends by std::exit instead of returning.
#include <cstdlib>
#include <cstring>

#include "cmdcode/console.hpp"

int main(int argc, char** argv) {
  const long lines = argc > 1 ? std::atol(argv[1]) : 0;
  for (long i = 0; i < lines; ++i) {
    cmdcode::console.write("line ").write(i).write(": ").write(-3 * i).write(cmdcode::newline);
  }
  if (argc > 2 && std::strcmp(argv[2], "exit") == 0) {
    std::exit(0);
  }
  return 0;
}
