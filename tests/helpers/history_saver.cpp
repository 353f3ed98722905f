// Adds lines to a history of its own and saves it to one file after each,
// as a program at a prompt does when a person ends each line, for the tests
// of saves that run at once in several processes.
//   history_saver FILE TAG COUNT
// adds "TAG 0" to "TAG COUNT-1"; prints the reason and exits 1 when a save
// fails.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "editing/history_file.hpp"
#include "editing/line_history.hpp"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: history_saver FILE TAG COUNT\n");
    return 2;
  }
  cmdcode::editing::LineHistory history;
  history.setBound(100'000);
  const int count = std::atoi(argv[3]);
  for (int i = 0; i < count; ++i) {
    history.add(std::string(argv[2]) + " " + std::to_string(i));
    std::string failure;
    if (!cmdcode::editing::saveHistoryFile(history, argv[1], failure)) {
      std::printf("%s\n", failure.c_str());
      return 1;
    }
  }
  return 0;
}
