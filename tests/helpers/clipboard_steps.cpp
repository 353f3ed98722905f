// Runs clipboard calls one after the other in one process, as its arguments
// say, and prints one line for each:
//   set:TEXT  ->  "set 1" or "set 0"       (clipboardSetText)
//   get       ->  "get TEXT" or "get -"    (clipboardGetText)
//   clear     ->  "clear 1" or "clear 0"   (clipboardClear)
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "cmdcode/clipboard.hpp"

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view step = argv[i];
    if (step.starts_with("set:")) {
      const std::string_view text = step.substr(4);
      const bool set =
          cmdcode::clipboardSetText(text.data(), static_cast<std::int32_t>(text.size()));
      std::printf("set %d\n", set ? 1 : 0);
    } else if (step == "get") {
      std::string text;
      std::printf("get %s\n", cmdcode::clipboardGetText(text) ? text.c_str() : "-");
    } else if (step == "clear") {
      std::printf("clear %d\n", cmdcode::clipboardClear() ? 1 : 0);
    } else {
      std::fprintf(stderr, "unknown step: %s\n", argv[i]);
      return 2;
    }
    std::fflush(stdout);
  }
  return 0;
}
