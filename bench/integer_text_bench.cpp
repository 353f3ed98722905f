// Integer decimal text against std::to_chars and {fmt}'s format_int, in four
// kinds of measure: one call at a time over kInputs values (each result kept
// from the optimiser before the next call), a loop that renders kLoopInputs
// values of random length one after another, and two chains in which each
// value waits for the call before: for its length, or for the first byte
// of its text read back from memory.
#include <fmt/format.h>

#include <charconv>
#include <cstring>

#include "bench_inputs.hpp"
#include "cmdcode/decimal.hpp"
#include "peer_comparison.hpp"

namespace cmdcode::bench {
namespace {

constexpr int kRoom = 12;  // "-2147483648" and a terminator

template <typename Integer>
using Mix = std::vector<Integer> (*)(std::size_t count);

// Each rendering as a function object the compiler inlines into either loop.
struct ToChars {
  template <typename Integer>
  auto operator()(Integer value, char* buffer) const {
    return std::to_chars(buffer, buffer + kRoom, value).ptr - buffer;
  }
};

struct FormatInt {
  template <typename Integer>
  auto operator()(Integer value, char* buffer) const {
    const fmt::format_int text(value);
    std::memcpy(buffer, text.data(), text.size());
    return text.size();
  }
};

struct Ours {
  auto operator()(std::int32_t value, char* buffer) const {
    return formatSigned(value, buffer, kRoom);
  }
  auto operator()(std::uint32_t value, char* buffer) const {
    return formatUnsigned(value, buffer, kRoom);
  }
};

template <typename Integer, typename Render>
Body oneAtATime(Mix<Integer> mix, Render render) {
  return [mix, render](benchmark::State& state) { feed(state, mix(kInputs), render); };
}

template <typename Integer, typename Render>
Body inALoop(Mix<Integer> mix, Render render) {
  return [mix, render](benchmark::State& state) { renderAll(state, mix(kLoopInputs), render); };
}

template <Link Through, typename Integer, typename Render>
Body chained(Mix<Integer> mix, Render render) {
  return [mix, render](benchmark::State& state) { chain<Through>(state, mix(kInputs), render); };
}

template <Link Through, typename Integer>
bool compareChained(const std::string& key, const std::string& label, Mix<Integer> mix) {
  return comparePeers(key, label, chained<Through>(mix, Ours{}),
                      {{"to_chars", "std::to_chars", 1.3, chained<Through>(mix, ToChars{})},
                       {"format_int", "fmt::format_int", 0, chained<Through>(mix, FormatInt{})}});
}

template <typename Integer>
bool compareBoth(const std::string& key, const std::string& label, Mix<Integer> mix) {
  return comparePeers(key, label, oneAtATime(mix, Ours{}),
                      {{"to_chars", "std::to_chars", 1.3, oneAtATime(mix, ToChars{})},
                       {"format_int", "fmt::format_int", 0, oneAtATime(mix, FormatInt{})}}) &&
         comparePeers(key + "_loop", label + ", a loop of 65,536", inALoop(mix, Ours{}),
                      {{"to_chars", "std::to_chars", 1.3, inALoop(mix, ToChars{})},
                       {"format_int", "fmt::format_int", 0, inALoop(mix, FormatInt{})}},
                      kLoopInputs) &&
         compareChained<Link::length>(key + "_chain_length", label + ", chained by the length",
                                      mix) &&
         compareChained<Link::firstByte>(key + "_chain_byte", label + ", chained by the first byte",
                                         mix);
}

const bool registered =
    compareBoth<std::int32_t>("formatSigned_all", "formatSigned, 1 to 10 digits",
                              signedAllDigitCounts) &&
    compareBoth<std::int32_t>("formatSigned_small", "formatSigned, -99 to 99", signedSmall) &&
    compareBoth<std::uint32_t>("formatUnsigned_all", "formatUnsigned, 1 to 10 digits",
                               unsignedAllDigitCounts) &&
    compareBoth<std::uint32_t>("formatUnsigned_small", "formatUnsigned, 0 to 99", unsignedSmall);

}  // namespace
}  // namespace cmdcode::bench
