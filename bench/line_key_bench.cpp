// What one key costs the line editor with a full history and many words:
// the key applied, the hint and the word looks found, and the change drawn,
// as a read does for a key typed alone. The goal: at most 0.1 ms of
// processor time a key with 10,000 entries and 1,000 words ("per_key").
#include <benchmark/benchmark.h>

#include <string>
#include <string_view>
#include <vector>

#include "editing/key_decoder.hpp"
#include "editing/line_editor.hpp"
#include "editing/line_history.hpp"
#include "editing/line_screen.hpp"
#include "editing/screen_sink.hpp"
#include "editing/word_list.hpp"

namespace {

using cmdcode::editing::LineEditor;
using cmdcode::keys::Key;
using cmdcode::keys::KeyKind;

constexpr std::size_t kEntries = 10000;
constexpr std::size_t kWords = 1000;

// A terminal that takes the bytes and forgets them.
class DiscardingScreen final : public cmdcode::editing::ScreenSink {
 public:
  void write(std::string_view bytes) override { benchmark::DoNotOptimize(bytes.data()); }
  int columns() override { return 80; }
};

Key byteKey(int byte) {
  Key key;
  key.kind = KeyKind::byte;
  key.byte = byte;
  return key;
}

Key upKey(bool up) {
  Key key;
  key.kind = KeyKind::extended;
  key.extended.lead = 0xE0;
  key.extended.code = up ? cmdcode::keys::scan::kUp : cmdcode::keys::scan::kDown;
  return key;
}

struct Session {
  Session() {
    history.setBound(kEntries);
    for (std::size_t i = 0; i < kEntries; ++i) {
      history.add("entry " + std::to_string(i) + " with a few words after it");
    }
    std::vector<std::string> text;
    for (std::size_t i = 0; i < kWords; ++i) {
      text.push_back("word" + std::to_string(i));
    }
    const std::vector<std::string_view> views(text.begin(), text.end());
    words = cmdcode::editing::WordList(views);
  }

  cmdcode::editing::LineHistory history;
  cmdcode::editing::WordList words;
  cmdcode::editing::Completer none;
};

// Runs `keys` over and over on a line begun with `typed`, counting keys.
void runKeys(benchmark::State& state, std::string_view typed, const std::vector<Key>& keys) {
  static const Session session;
  cmdcode::editing::LineHistory history = session.history;
  LineEditor editor(history, 4096);
  editor.assist({&session.none, &session.words, "\x1b[0;32m", "\x1b[0;2m"});
  DiscardingScreen sink;
  cmdcode::editing::LineScreen screen(sink, {"> ", -1});
  for (const char c : typed) {
    editor.apply(byteKey(c));
  }
  screen.update(editor);
  for (auto _ : state) {
    for (const Key& key : keys) {
      editor.apply(key);
      screen.update(editor);
    }
  }
  state.counters["per_key"] = benchmark::Counter(
      static_cast<double>(keys.size()),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// A character that makes the hint change, and Backspace.
void LineKeyTypeWithHint(benchmark::State& state) {
  runKeys(state, "word99", {byteKey('9'), byteKey(0x7F)});
}
BENCHMARK(LineKeyTypeWithHint);

// A character at the end of a long line of known words.
void LineKeyTypeAfterKnownWords(benchmark::State& state) {
  std::string line;
  for (int i = 0; i < 40; ++i) {
    line += "word" + std::to_string(i * 7) + ' ';
  }
  runKeys(state, line, {byteKey('x'), byteKey(0x7F)});
}
BENCHMARK(LineKeyTypeAfterKnownWords);

// Tab over every word at once, and Ctrl+U.
void LineKeyTabOverAllWords(benchmark::State& state) {
  runKeys(state, "", {byteKey('w'), byteKey('\t'), byteKey(0x15)});
}
BENCHMARK(LineKeyTabOverAllWords);

// Up and Down through the newest of 10,000 entries.
void LineKeyRecall(benchmark::State& state) { runKeys(state, "", {upKey(true), upKey(false)}); }
BENCHMARK(LineKeyRecall);

}  // namespace
