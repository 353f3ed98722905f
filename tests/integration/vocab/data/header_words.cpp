// Reads cmdcode-vocab's list of codes ("CODE WORD" a line) on standard input
// and writes it again with each word as the made header gives it for the
// code: the same bytes come out only when every literal holds its word
// exactly. The header's list of words must hold the same word at the same
// place.
#include <cstdint>
#include <cstdio>
#include <string>

#include "commands.hpp"

int main() {
  std::string list;
  char block[4096];
  for (std::size_t got; (got = std::fread(block, 1, sizeof block, stdin)) > 0;) {
    list.append(block, got);
  }
  std::size_t at = 0;
  std::size_t index = 0;
  while (at < list.size()) {
    const std::size_t blank = list.find(' ', at);
    std::size_t end = list.find('\n', blank);
    if (blank == std::string::npos || end == std::string::npos) {
      return 1;
    }
    const std::string code = list.substr(at, blank - at);
    const auto word = commandText(static_cast<Command>(std::stol(code)));
    if (index >= commandWords.size() || commandWords[index] != word) {
      return 1;
    }
    ++index;
    std::printf("%s ", code.c_str());
    std::fwrite(word.data(), 1, word.size(), stdout);
    std::putchar('\n');
    at = end + 1;
  }
  return index == commandWords.size() ? 0 : 1;
}
