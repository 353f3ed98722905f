// The value mixes the comparisons run on, and the loop that feeds them.
// Inputs are spread so that no side is timed on one branch-predicted value;
// every mix has kInputs entries, a power of two for cheap wrapping.
#pragma once

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace cmdcode::bench {

inline constexpr std::size_t kInputs = 1024;
// The values a throughput loop renders one after another: too many for a
// branch predictor to learn their order.
inline constexpr std::size_t kLoopInputs = 65536;

// Every length from 1 to 10 digits equally often, either sign; kInputs of
// them, or `count`.
std::vector<std::int32_t> signedAllDigitCounts(std::size_t count = kInputs);
// -99 to 99.
std::vector<std::int32_t> signedSmall(std::size_t count = kInputs);
// Every length from 1 to 10 digits equally often, up to 4294967295.
std::vector<std::uint32_t> unsignedAllDigitCounts(std::size_t count = kInputs);
// 0 to 99.
std::vector<std::uint32_t> unsignedSmall(std::size_t count = kInputs);

// A leading factor in [1, 10) times 10^-12 to 10^20, either sign: both
// layouts of the console's 10-digit text.
std::vector<double> realsAroundFixedRange();
// Any finite double, from its bits.
std::vector<double> realsFromBits();

// Numbers as people type them at a prompt: integers, decimals with a few
// fraction digits, some with an exponent, some negative; up to 16 characters.
std::vector<std::string> typicalRealTexts();
// The magnitudes of realsFromBits with all 17 significant digits.
std::vector<std::string> longRealTexts();
// Numbers as a program writes them for another to read: either sign, 1 to
// 17 significant digits (a third of them 17) with the point anywhere or
// nowhere, and, three in four, an exponent from -99 to 99 with its sign.
std::vector<std::string> exponentRealTexts();

// Where a timed loop lies in memory moves its time: std::to_chars, one call
// at a time, took 2.9 or 4.4 ns as its loop moved by a few bytes, and ours
// 0.6 or 1.0 ns on small values. So each call of a loop below runs it from
// the next of kPlacements places, 8 bytes apart, and the figure the table
// takes over the repetitions (peer_comparison.cpp) is one over places
// rather than that of one lucky or unlucky spot.
inline constexpr int kPlacements = 8;

// Moves the code after it by `Bytes`, which it jumps over (x86 only: other
// processors keep one placement).
template <int Bytes>
inline void moveCodeBy() {
#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
  if constexpr (Bytes > 0) {
    asm volatile("jmp 1f\n\t.skip %c0\n1:" : : "i"(Bytes));
  }
#endif
}

// Calls `run.template operator()<Bytes>()` with the offset of the place
// after the one of the call before, counted in `calls`.
template <typename Run>
void runFromNextPlace(unsigned& calls, Run run) {
  const int place = static_cast<int>(calls++ % kPlacements);
  [&]<int... Place>(std::integer_sequence<int, Place...>) {
    ((Place == place ? run.template operator()<8 * Place>() : void()), ...);
  }
  (std::make_integer_sequence<int, kPlacements>{});
}

template <int Bytes, typename Input, typename Work>
[[gnu::noinline]] void feedFrom(benchmark::State& state, const std::vector<Input>& inputs,
                                Work work) {
  moveCodeBy<Bytes>();
  char buffer[64];
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(work(inputs[i++ % kInputs], buffer));
    benchmark::DoNotOptimize(buffer);
    benchmark::ClobberMemory();
  }
}

// Feeds the inputs in turn to `work`, with one buffer to write into; the
// result and the buffer's bytes are kept from the optimiser.
template <typename Input, typename Work>
void feed(benchmark::State& state, const std::vector<Input>& inputs, Work work) {
  static unsigned calls = 0;
  runFromNextPlace(calls, [&]<int Bytes>() { feedFrom<Bytes>(state, inputs, work); });
}

template <int Bytes, typename Input, typename Render>
[[gnu::noinline]] void renderAllFrom(benchmark::State& state, const std::vector<Input>& inputs,
                                     Render render) {
  moveCodeBy<Bytes>();
  static char slots[64][16];
  for (auto _ : state) {
    std::size_t total = 0;
    for (std::size_t i = 0; i < inputs.size(); ++i) {
      total += static_cast<std::size_t>(render(inputs[i], slots[i % 64]));
    }
    benchmark::DoNotOptimize(total);
    benchmark::DoNotOptimize(slots);
    benchmark::ClobberMemory();
  }
}

// Renders every input in turn, as a program writing many numbers does: no
// call waits for the one before (each writes its own slot of a small area
// that stays in the cache), and only the total length and the area are kept
// from the optimiser, once per pass.
template <typename Input, typename Render>
void renderAll(benchmark::State& state, const std::vector<Input>& inputs, Render render) {
  static unsigned calls = 0;
  runFromNextPlace(calls, [&]<int Bytes>() { renderAllFrom<Bytes>(state, inputs, render); });
}

// What a chained rendering waits for: the length it returned, or the first
// byte of the text it wrote, read back from memory as a writer reading back
// its own text does.
enum class Link { length, firstByte };

// 0, from the result or the text of the call before, through a barrier the
// compiler cannot see across: every length is below 32 and every byte of a
// text below 128, but the compiler must wait for them all the same.
template <Link Through, typename Length>
inline std::uint32_t zeroFrom(Length length, const char* buffer) {
  std::uint32_t value = 0;
  if constexpr (Through == Link::length) {
    value = static_cast<std::uint32_t>(length);
  } else {
    value = static_cast<unsigned char>(buffer[0]);
  }
#if defined(__GNUC__)
  asm("" : "+r"(value));
#endif
  return value >> (Through == Link::length ? 5 : 7);
}

template <int Bytes, Link Through, typename Input, typename Render>
[[gnu::noinline]] void chainFrom(benchmark::State& state, const std::vector<Input>& inputs,
                                 Render render) {
  moveCodeBy<Bytes>();
  char buffer[64];
  benchmark::DoNotOptimize(buffer);  // its address escapes: stores stay stores
  std::size_t i = 0;
  std::uint32_t carry = 0;
  for (auto _ : state) {
    const auto length = render(static_cast<Input>(inputs[i++ % kInputs] + carry), buffer);
    benchmark::ClobberMemory();
    carry = zeroFrom<Through>(length, buffer);
  }
  benchmark::DoNotOptimize(carry);
}

// Renders the inputs in turn, each value waiting for the call before: the
// time of a call is its latency from value to length, or to the first byte
// in memory, not its share of a stream of independent calls.
template <Link Through, typename Input, typename Render>
void chain(benchmark::State& state, const std::vector<Input>& inputs, Render render) {
  static unsigned calls = 0;
  runFromNextPlace(calls, [&]<int Bytes>() { chainFrom<Bytes, Through>(state, inputs, render); });
}

}  // namespace cmdcode::bench
