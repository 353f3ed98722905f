// A shopping list kept by typed commands, which the program tells apart by
// their command codes:
//
//   $ ./shopping_list
//   > add milk
//   added milk
//   > ADD bread
//   added bread
//   > list
//   milk
//   bread
//   > quit
//
// The words are in shopping_words.txt; the build makes shopping_words.hpp
// from them with `cmdcode-vocab --header` (see CMakeLists.txt), so the
// program switches over an enum rather than comparing texts, and a word added
// to the list without a case for it here is a warning of the compiler.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "cmdcode/cmdcode.hpp"
#include "shopping_words.hpp"

using namespace cmdcode;
using shopping::Command;

namespace {

std::vector<std::string> items;

// Carries out the command on `line`: its first word, then what follows the
// first blank. False once the command is to quit.
bool carryOut(std::string_view line) {
  const std::size_t blank = line.find(' ');
  const std::string_view word = line.substr(0, blank);
  const std::string_view item = blank == std::string_view::npos ? "" : line.substr(blank + 1);

  // The code reads the word up to its first blank, in any case: "ADD bread"
  // is the command add.
  switch (static_cast<Command>(commandCode(line))) {
    case Command::help:
      console.write("add ITEM, drop ITEM, list, clear, quit").write(newline);
      return true;
    case Command::add:
      items.emplace_back(item);
      console.write("added ").write(item).write(newline);
      return true;
    case Command::drop: {
      const auto found = std::find(items.begin(), items.end(), item);
      if (found == items.end()) {
        console.write("not on the list: ").write(item).write(newline);
      } else {
        items.erase(found);
        console.write("dropped ").write(item).write(newline);
      }
      return true;
    }
    case Command::list:
      for (const std::string& listed : items) {
        console.write(listed).write(newline);
      }
      return true;
    case Command::clear:
      items.clear();
      console.write("the list is empty").write(newline);
      return true;
    case Command::quit:
      return false;
  }
  // No case matched: the code is of no word of the vocabulary.
  if (!word.empty()) {
    console.write("what is ").write(word).write("? (help lists the commands)").write(newline);
  }
  return true;
}

}  // namespace

int main() {
  std::string line;
  // The loop ends at "quit", or when the input ends (the console then tests
  // false).
  while (console.write("> ").read(line)) {
    if (!carryOut(line)) {
      break;
    }
  }
  return 0;
}
