// Integer decimal text against std::to_chars and {fmt}'s format_int.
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
Body toChars(std::vector<Integer> (*mix)()) {
  return [mix](benchmark::State& state) {
    feed(state, mix(), [](Integer value, char* buffer) {
      return std::to_chars(buffer, buffer + kRoom, value).ptr;
    });
  };
}

template <typename Integer>
Body formatInt(std::vector<Integer> (*mix)()) {
  return [mix](benchmark::State& state) {
    feed(state, mix(), [](Integer value, char* buffer) {
      const fmt::format_int text(value);
      std::memcpy(buffer, text.data(), text.size());
      return text.size();
    });
  };
}

Body signedOurs(std::vector<std::int32_t> (*mix)()) {
  return [mix](benchmark::State& state) {
    feed(state, mix(),
         [](std::int32_t value, char* buffer) { return formatSigned(value, buffer, kRoom); });
  };
}

Body unsignedOurs(std::vector<std::uint32_t> (*mix)()) {
  return [mix](benchmark::State& state) {
    feed(state, mix(),
         [](std::uint32_t value, char* buffer) { return formatUnsigned(value, buffer, kRoom); });
  };
}

template <typename Integer>
std::vector<Peer> peersOn(std::vector<Integer> (*mix)()) {
  return {{"to_chars", "std::to_chars", 1.0, toChars(mix)},
          {"format_int", "fmt::format_int", 0, formatInt(mix)}};
}

const bool registered =
    comparePeers("formatSigned_all", "formatSigned, 1 to 10 digits",
                 signedOurs(signedAllDigitCounts), peersOn(signedAllDigitCounts)) &&
    comparePeers("formatSigned_small", "formatSigned, -99 to 99", signedOurs(signedSmall),
                 peersOn(signedSmall)) &&
    comparePeers("formatUnsigned_all", "formatUnsigned, 1 to 10 digits",
                 unsignedOurs(unsignedAllDigitCounts), peersOn(unsignedAllDigitCounts)) &&
    comparePeers("formatUnsigned_small", "formatUnsigned, 0 to 99", unsignedOurs(unsignedSmall),
                 peersOn(unsignedSmall));

}  // namespace
}  // namespace cmdcode::bench
