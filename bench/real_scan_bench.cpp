// The console's typed real read against std::from_chars and strtod on the
// same characters.
#include <charconv>
#include <cstdlib>
#include <utility>

#include "bench_inputs.hpp"
#include "peer_comparison.hpp"
#include "text/number_scan.hpp"

namespace cmdcode::bench {
namespace {

using Mix = std::vector<std::string> (*)();

// The text goes to scanReal as a pointer and an int length, narrowed from size_t; the char* buffer
// that feed passes is unused here, as in both peers.
Body ours(Mix mix) {
  return [mix](benchmark::State& state) {
    feed(state, mix(), [](const std::string& text, char*) {
      return detail::scanReal(text.data(), static_cast<int>(text.size()));
    });
  };
}

Body fromChars(Mix mix) {
  return [mix](benchmark::State& state) {
    feed(state, mix(), [](const std::string& text, char*) {
      double value = 0;
      // When from_chars cannot read the text it leaves value unchanged, so the lambda then returns
      // 0.
      std::from_chars(text.data(), text.data() + text.size(), value);
      return value;
    });
  };
}

Body strtod(Mix mix) {
  return [mix](benchmark::State& state) {
    // strtod reads up to a terminator, hence c_str() where the other two take the size.
    feed(state, mix(),
         [](const std::string& text, char*) { return std::strtod(text.c_str(), nullptr); });
  };
}

bool compareOn(const char* key, const char* label, Mix mix, double goal) {
  std::vector<Peer> peers;
  // Goal 0 for strtod: the table shows its ratio but never counts it as a missed goal.
  peers.push_back({"from_chars", "std::from_chars", goal, fromChars(mix)});
  peers.push_back({"strtod", "strtod", 0, strtod(mix)});
  return comparePeers(key, label, ours(mix), std::move(peers));
}

// The && chain registers the three comparisons in this order before main, and the table lists them
// in the same order.
const bool registered =
    compareOn("scanReal_typical", "typed real read, typical numbers", typicalRealTexts, 1.0) &&
    compareOn("scanReal_long", "typed real read, 17 significant digits", longRealTexts, 0) &&
    compareOn("scanReal_exponents", "typed real read, signs, exponents and 17 digits",
              exponentRealTexts, 1.2);

}  // namespace
}  // namespace cmdcode::bench
