// A program that dispatches on a made header, as its users would: a switch
// over the enum (with -Werror=switch, so that the header's enumerators must
// be exactly those below), the code-to-word function and the list of words.
#include <cstddef>
#include <cstdio>
#include <iterator>
#include <cstring>
#include <string_view>

#include "commands.hpp"

// The header's names, in the namespace and enum it was made with.
using Words = VOCAB_ENUM;

namespace {

int failures = 0;

void check(bool passed, const char* what, std::string_view detail) {
  if (passed) {
    return;
  }
  std::printf("FAIL: %s: %.*s\n", what, static_cast<int>(detail.size()), detail.data());
  ++failures;
}

const char* actionFor(std::int32_t code) {
  switch (static_cast<Words>(code)) {
    case Words::help:
      return "help";
    case Words::quit:
      return "quit";
    case Words::load_file:
      return "load";
    case Words::new_:
      return "new";
    case Words::_2d:
      return "2d";
    case Words::Save_As:
      return "save as";
    case Words::caf_:
      return "cafe";
    case Words::x_y_z:
      return "xyz";
  }
  return "unknown";
}

}  // namespace

int main() {
  // Words as a user types them, read into a buffer as the tool reads a line.
  const struct {
    const char* typed;
    const char* action;
  } typed[] = {
      {"help", "help"},     {"QUIT now", "quit"},   {"load:notes.txt", "load"}, {"new", "new"},
      {"2D", "2d"},         {"save-as", "save as"}, {"caf\351", "cafe"},        {"x\"y\\z", "xyz"},
      {"quit2", "unknown"}, {"", "unknown"},
  };
  for (const auto& word : typed) {
    char line[256];
    std::strcpy(line, word.typed);
    check(std::strcmp(actionFor(cmdcode::commandCode(line)), word.action) == 0, "dispatch",
          word.typed);
  }

  static_assert(VOCAB_TEXT(Words::load_file) == "load:file");
  const struct {
    Words code;
    std::string_view word;
  } texts[] = {
      {Words::help, "help"},    {Words::quit, "quit"},     {Words::load_file, "load:file"},
      {Words::new_, "new"},     {Words::_2d, "2d"},        {Words::Save_As, "Save-As"},
      {Words::caf_, "caf\351"}, {Words::x_y_z, "x\"y\\z"}, {Words{0}, ""},
      {Words{12345}, ""},
  };
  for (const auto& text : texts) {
    check(VOCAB_TEXT(text.code) == text.word, "word of a code", text.word);
  }

  // The words as the list has them, in its order, usable at compile time.
  constexpr std::string_view listed[] = {"help", "quit",    "load:file", "new",
                                         "2d",   "Save-As", "caf\351",   "x\"y\\z"};
  static_assert(VOCAB_WORDS.size() == std::size(listed));
  static_assert(VOCAB_WORDS[2] == "load:file");
  for (std::size_t i = 0; i < std::size(listed); ++i) {
    check(VOCAB_WORDS[i] == listed[i], "the list of words", listed[i]);
  }
  return failures == 0 ? 0 : 1;
}
