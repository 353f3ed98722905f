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

void say(const std::string& text) { console.write(text.c_str()).write(newline); }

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
      say("add ITEM, drop ITEM, list, clear, quit");
      return true;
    case Command::add:
      items.emplace_back(item);
      say("added " + std::string(item));
      return true;
    case Command::drop: {
      const auto found = std::find(items.begin(), items.end(), item);
      if (found == items.end()) {
        say("not on the list: " + std::string(item));
      } else {
        items.erase(found);
        say("dropped " + std::string(item));
      }
      return true;
    }
    case Command::list:
      for (const std::string& listed : items) {
        say(listed);
      }
      return true;
    case Command::clear:
      items.clear();
      say("the list is empty");
      return true;
    case Command::quit:
      return false;
  }
  // No case matched: the code is of no word of the vocabulary.
  if (!word.empty()) {
    say("what is " + std::string(word) + "? (help lists the commands)");
  }
  return true;
}

}  // namespace

int main() {
  char line[256];  // a line read is at most 255 characters
  // The loop ends at "quit", or when the input ends (the console then tests
  // false).
  while (console.write("> ").read(line)) {
    if (!carryOut(line)) {
      break;
    }
  }
  return 0;
}
