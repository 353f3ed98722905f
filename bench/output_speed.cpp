// One million lines of text and numbers written to standard output, by the
// console, by std::cout (sync_with_stdio(false)) or by fmt::print to a
// FILE*: the same bytes each way. scripts/bench_output.sh runs it with the
// output in a file and compares the times and the bytes.
//
//   cmdcode_output_bench console|cout|fmt [LINES]
//
// Prints the seconds the writing took, flushing included, on standard error.
#include <fmt/core.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>

#include "cmdcode/console.hpp"

namespace {

// "row 17 of 1000000: 116 -34\n": words, an unsigned count and signed
// numbers of several widths.
void withConsole(long lines) {
  for (long i = 0; i < lines; ++i) {
    cmdcode::console.write("row ").write(i).write(" of ").write(lines).write(": ");
    cmdcode::console.write(i * 7 - 3).write(' ').write(-(i % 1000)).write('\n');
  }
  cmdcode::console.flush();
}

void withCout(long lines) {
  std::ios::sync_with_stdio(false);
  for (long i = 0; i < lines; ++i) {
    std::cout << "row " << i << " of " << lines << ": " << i * 7 - 3 << ' ' << -(i % 1000) << '\n';
  }
  std::cout.flush();
}

void withFmt(long lines) {
  for (long i = 0; i < lines; ++i) {
    fmt::print(stdout, "row {} of {}: {} {}\n", i, lines, i * 7 - 3, -(i % 1000));
  }
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  const long lines = argc > 2 ? std::atol(argv[2]) : 1000000;
  const auto start = std::chrono::steady_clock::now();
  if (argc > 1 && std::strcmp(argv[1], "console") == 0) {
    withConsole(lines);
  } else if (argc > 1 && std::strcmp(argv[1], "cout") == 0) {
    withCout(lines);
  } else if (argc > 1 && std::strcmp(argv[1], "fmt") == 0) {
    withFmt(lines);
  } else {
    std::fprintf(stderr, "usage: %s console|cout|fmt [LINES]\n", argv[0]);
    return 2;
  }
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  std::fprintf(stderr, "%.6f\n", took.count());
  return 0;
}
