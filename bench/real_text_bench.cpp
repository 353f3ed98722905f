// The console's 10-digit double text against std::to_chars and snprintf
// with 10 significant digits. The texts differ in layout ("1." against "1",
// "1.e+010" against "1e+10"); the work, ten correctly placed digits, is the same.
#include <charconv>
#include <cstdio>

#include "bench_inputs.hpp"
#include "peer_comparison.hpp"
#include "text/number_text.hpp"

namespace cmdcode::bench {
namespace {

using Mix = std::vector<double> (*)();

Body ours(Mix mix) {
  return [mix](benchmark::State& state) {
    feed(state, mix(), [](double value, char* buffer) { return detail::realText(value, buffer); });
  };
}

Body toChars(Mix mix) {
  return [mix](benchmark::State& state) {
    feed(state, mix(), [](double value, char* buffer) {
      return std::to_chars(buffer, buffer + 32, value, std::chars_format::general, 10).ptr;
    });
  };
}

Body printf(Mix mix) {
  return [mix](benchmark::State& state) {
    feed(state, mix(),
         [](double value, char* buffer) { return std::snprintf(buffer, 32, "%.10g", value); });
  };
}

bool compareOn(const char* key, const char* label, Mix mix) {
  return comparePeers(key, label, ours(mix),
                      {{"to_chars", "std::to_chars(general, 10)", 1.3, toChars(mix)},
                       {"snprintf", "snprintf(\"%.10g\")", 5.0, printf(mix)}});
}

const bool registered =
    compareOn("realText_typical", "10-digit double text, 1e-12 to 1e21", realsAroundFixedRange) &&
    compareOn("realText_bits", "10-digit double text, any finite double", realsFromBits);

}  // namespace
}  // namespace cmdcode::bench
