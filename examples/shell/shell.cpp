// A small shell: its words complete with Tab, a faint hint offers the rest
// of the one word a command begins (Right or End takes it), the words show
// in green as they are typed, and a word it does not know gets a "did you
// mean" with the nearest of its words. Its history is kept in the file
// named by its first argument, so Up brings back the lines of earlier runs.
//
//   shell [HISTORY]  at a terminal: try "hi" then Right, "h" Tab Tab, "hepl"
//
// The words are the table the program dispatches on: each has its
// `case "word"_code:` below.
#include <array>
#include <cmdcode/cmdcode.hpp>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

using namespace cmdcode;

namespace {

constexpr std::array<std::string_view, 5> kWords{"help", "history", "echo", "clear", "quit"};

// The first word of `line`, where its command code stops.
std::string_view firstWord(std::string_view line) {
  const std::size_t end = line.find_first_of(" ,.:=");
  return line.substr(0, end);
}

// What comes after the first word and the blanks after it.
std::string_view argument(std::string_view line) {
  const std::size_t end = line.find(' ');
  if (end == std::string_view::npos) {
    return {};
  }
  const std::size_t start = line.find_first_not_of(' ', end);
  return start == std::string_view::npos ? std::string_view() : line.substr(start);
}

void help() {
  console.write("Words:");
  for (const std::string_view word : kWords) {
    console.write(' ').write(word);
  }
  console.write(newline);
}

void didYouMean(std::string_view word) {
  console.write("shell: no such word: ").write(word);
  const std::vector<std::string_view> nearest = nearestWords(word, kWords);
  if (!nearest.empty()) {
    console.write(" (did you mean ").write(nearest.front()).write("?)");
  }
  console.write(newline);
}

// Tells why the history file could not be used; the shell goes on without.
void historyWarning() { std::fprintf(stderr, "shell: %s\n", console.historyFailure().c_str()); }

int run(const char* historyFile) {
  console.setWords(kWords);
  console.setWordStyle(foreground(Colour::lightGreen));
  if (historyFile != nullptr && !console.loadHistory(historyFile)) {
    historyWarning();
  }
  std::string line;
  while (console.write("$ ").read(line)) {
    if (line.empty()) {
      continue;
    }
    switch (commandCode(std::string_view(line))) {
      case "help"_code:
        help();
        break;
      case "history"_code: {
        const std::vector<std::string> lines = console.history();
        for (std::size_t i = 0; i < lines.size(); ++i) {
          console.write(static_cast<int>(i + 1)).write("  ").write(lines[i]).write(newline);
        }
        break;
      }
      case "echo"_code:
        console.write(argument(line)).write(newline);
        break;
      case "clear"_code:
        console.clearScreen();
        break;
      case "quit"_code:
        return 0;
      default:
        didYouMean(firstWord(line));
    }
  }
  console.write(newline);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const char* historyFile = argc > 1 ? argv[1] : nullptr;
  const int status = run(historyFile);
  if (historyFile != nullptr && !console.saveHistory(historyFile)) {
    historyWarning();
    return 1;
  }
  return status;
}
