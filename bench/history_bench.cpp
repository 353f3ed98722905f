// The history's cost at a size people reach after years at one prompt:
// loading a file of 100,000 entries (budget: 50 ms), and one key of a
// Ctrl+R search over as many (budget: 5 ms), the key typed being one that
// only the oldest entry matches, so that the search looks at every entry.
//
// How to run:
//   cmake --preset bench && cmake --build --preset bench -j2 --target cmdcode_bench
//   ./build/bench/bench/cmdcode_bench --benchmark_filter=History
// The file is written to the temporary folder ($TMPDIR, else /tmp).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "editing/history_file.hpp"
#include "editing/history_text.hpp"
#include "editing/key_decoder.hpp"
#include "editing/line_editor.hpp"
#include "editing/line_history.hpp"

namespace {

namespace fs = std::filesystem;
using cmdcode::editing::LineHistory;

constexpr std::size_t kEntries = 100'000;

// Entries as a shell history has them, of about 40 bytes, some with
// characters beyond ASCII and some with an escape.
std::string entry(std::size_t index) {
  std::string text = "git commit -m 'change " + std::to_string(index) + "' --author=me";
  if (index % 10 == 0) {
    text += " caf\xC3\xA9";
  }
  if (index % 50 == 0) {
    text += " C:\\path";
  }
  return text;
}

void BM_HistoryLoad100k(benchmark::State& state) {
  const fs::path file = fs::temp_directory_path() / "cmdcode-bench-history";
  {
    LineHistory history;
    history.setBound(kEntries);
    for (std::size_t i = 0; i < kEntries; ++i) {
      history.add(entry(i));
    }
    std::error_code ignored;
    fs::remove(file, ignored);
    std::string failure;
    if (!cmdcode::editing::saveHistoryFile(history, file.string(), failure)) {
      state.SkipWithError(failure.c_str());
      return;
    }
  }
  for (auto _ : state) {
    LineHistory history;
    history.setBound(kEntries);
    std::string failure;
    if (!cmdcode::editing::loadHistoryFile(history, file.string(), failure) ||
        history.size() != kEntries) {
      state.SkipWithError(failure.c_str());
      break;
    }
    benchmark::DoNotOptimize(history);
  }
  std::error_code ignored;
  fs::remove(file, ignored);
  fs::remove(file.string() + ".lock", ignored);
}
BENCHMARK(BM_HistoryLoad100k)->Unit(benchmark::kMillisecond);

cmdcode::keys::Key byteKey(int byte) {
  cmdcode::keys::Key key;
  key.kind = cmdcode::keys::KeyKind::byte;
  key.byte = byte;
  return key;
}

void BM_HistorySearchKey100k(benchmark::State& state) {
  LineHistory history;
  history.setBound(kEntries);
  history.add("the oldest: ~");
  for (std::size_t i = 1; i < kEntries; ++i) {
    history.add(entry(i));
  }
  constexpr int kControlR = 0x12, kEscape = 0x1B;
  cmdcode::editing::LineEditor editor(history, LineHistory::kEntryLimit);
  for (auto _ : state) {
    state.PauseTiming();
    editor.apply(byteKey(kControlR));
    state.ResumeTiming();
    benchmark::DoNotOptimize(editor.apply(byteKey('~')));
    state.PauseTiming();
    if (editor.line() != "the oldest: ~") {
      state.SkipWithError("the search did not reach the oldest entry");
      break;
    }
    editor.apply(byteKey(kEscape));
    editor.clearLine();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_HistorySearchKey100k)->Unit(benchmark::kMillisecond);

}  // namespace
