// The command code against the obvious way of computing it.
#include <array>
#include <cctype>
#include <cstdint>
#include <cstring>

#include "bench_inputs.hpp"
#include "cmdcode/text.hpp"
#include "peer_comparison.hpp"

namespace cmdcode::bench {
namespace {

using WordText = std::array<char, 20>;

std::vector<WordText> words() {
  static const char* const kWords[] = {
      "quit", "HELP", "Exit now", "load:file", "get=5", "abcdefghijklmnopq", "MixedCaseWord", "x"};
  std::vector<WordText> values(kInputs);
  for (std::size_t i = 0; i < kInputs; ++i) {
    values[i].fill('\0');
    std::strcpy(values[i].data(), kWords[i % std::size(kWords)]);
  }
  return values;
}

// Lower-cases a copy with std::tolower, finds the word's end, then packs it
// four characters to a 32-bit word.
std::int32_t commandCodeByToLower(const char* word) {
  char lowered[16];
  int length = 0;
  while (length < 16 && word[length] != '\0' && std::strchr(" ,.:=", word[length]) == nullptr) {
    lowered[length] = static_cast<char>(std::tolower(static_cast<unsigned char>(word[length])));
    ++length;
  }
  std::uint32_t code = 0;
  for (int p = 0; p < length; ++p) {
    code ^= static_cast<std::uint32_t>(static_cast<signed char>(lowered[p])) << (8 * (p % 4));
  }
  return static_cast<std::int32_t>(code);
}

// Each word is passed by value: the code folds it in place, so every call
// gets a fresh copy.
const bool registered = comparePeers(
    "commandCode", "commandCode, short words",
    [](benchmark::State& state) {
      feed(state, words(), [](WordText text, char*) { return commandCode(text.data()); });
    },
    {{"tolower", "std::tolower and a loop", 0, [](benchmark::State& state) {
        feed(state, words(),
             [](WordText text, char*) { return commandCodeByToLower(text.data()); });
      }}});

}  // namespace
}  // namespace cmdcode::bench
