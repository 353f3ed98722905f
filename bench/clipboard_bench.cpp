// The cost of publishing one code on the clipboard, per backend, and the
// tool over a long piped input. On Wayland, one publication is compared
// with one run of wl-copy, the program the library ran for each code before
// it spoke to the compositor itself; the others are absolute figures.
//
// How to run:
//   cmake --preset bench && cmake --build --preset bench -j2
//   ./build/bench/bench/cmdcode_bench --benchmark_filter=Clipboard
// The file store is measured in a folder on tmpfs (/dev/shm) and on the disk
// the build tree lives on; X11 and Wayland only when DISPLAY or
// WAYLAND_DISPLAY is set (make bench runs the Wayland ones in a headless
// sway of its own: scripts/bench_wayland.sh). The tool benchmarks report the
// tool's peak memory (max_rss_kib) for 1,000 and for 100,000 words: flat
// memory means the two are alike.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "cmdcode/clipboard.hpp"
#include "peer_comparison.hpp"

namespace {

namespace fs = std::filesystem;

// Points the library at a backend (and for the file store at a fresh runtime
// folder under `parent`) for one benchmark, and puts everything back after.
class BackendScope {
 public:
  BackendScope(const char* backend, const char* parent) {
    save("CMDCODE_CLIPBOARD", backend_);
    save("XDG_RUNTIME_DIR", runtime_);
    ::setenv("CMDCODE_CLIPBOARD", backend, 1);
    if (parent != nullptr) {
      std::string pattern = std::string(parent) + "/cmdcode-bench-XXXXXX";
      if (::mkdtemp(pattern.data()) != nullptr) {
        folder_ = pattern;
        ::setenv("XDG_RUNTIME_DIR", folder_.c_str(), 1);
      }
    }
  }
  ~BackendScope() {
    restore("CMDCODE_CLIPBOARD", backend_);
    restore("XDG_RUNTIME_DIR", runtime_);
    if (!folder_.empty()) {
      std::error_code ignored;
      fs::remove_all(folder_, ignored);
    }
  }
  BackendScope(const BackendScope&) = delete;
  BackendScope& operator=(const BackendScope&) = delete;

  bool madeFolder() const { return !folder_.empty(); }

 private:
  static void save(const char* name, std::optional<std::string>& slot) {
    if (const char* value = std::getenv(name)) {
      slot = value;
    }
  }
  static void restore(const char* name, const std::optional<std::string>& slot) {
    if (slot) {
      ::setenv(name, slot->c_str(), 1);
    } else {
      ::unsetenv(name);
    }
  }

  std::optional<std::string> backend_;
  std::optional<std::string> runtime_;
  std::string folder_;
};

// Publishes ten-digit codes, as the tool does for each word.
void publishCodes(benchmark::State& state) {
  char code[] = "1886152040";
  std::int64_t failures = 0;
  for (auto _ : state) {
    code[9] = static_cast<char>('0' + state.iterations() % 10);
    if (!cmdcode::clipboardSetText(code, 10)) {
      ++failures;
    }
  }
  state.counters["failures"] = static_cast<double>(failures);
}

void fileStoreIn(benchmark::State& state, const char* parent) {
  BackendScope scope("file", parent);
  if (!scope.madeFolder()) {
    state.SkipWithError("no folder could be made there");
    return;
  }
  publishCodes(state);
}

// The folder of this program, on whatever disk holds the build tree.
std::string diskFolder() { return fs::read_symlink("/proc/self/exe").parent_path().string(); }

void BM_ClipboardPublishFileTmpfs(benchmark::State& state) { fileStoreIn(state, "/dev/shm"); }
BENCHMARK(BM_ClipboardPublishFileTmpfs)->UseRealTime();

void BM_ClipboardPublishFileDisk(benchmark::State& state) {
  const std::string folder = diskFolder();
  fileStoreIn(state, folder.c_str());
}
BENCHMARK(BM_ClipboardPublishFileDisk)->UseRealTime();

void desktopBackend(benchmark::State& state, const char* backend, const char* display) {
  const char* value = std::getenv(display);
  if (value == nullptr || value[0] == '\0') {
    state.SkipWithError("no display of that kind in this session");
    return;
  }
  BackendScope scope(backend, nullptr);
  publishCodes(state);
}

void BM_ClipboardPublishX11(benchmark::State& state) { desktopBackend(state, "x11", "DISPLAY"); }
BENCHMARK(BM_ClipboardPublishX11)->Unit(benchmark::kMicrosecond)->UseRealTime();

bool inWaylandSession(benchmark::State& state) {
  const char* value = std::getenv("WAYLAND_DISPLAY");
  if (value == nullptr || value[0] == '\0') {
    state.SkipWithError("no Wayland session (make bench runs one)");
    return false;
  }
  return true;
}

// The library's own client, as the automatic choice takes it.
void waylandOurs(benchmark::State& state) {
  if (inWaylandSession(state)) {
    BackendScope scope("", nullptr);
    ::unsetenv("CMDCODE_CLIPBOARD");
    publishCodes(state);
  }
}

// wl-copy with the code on its standard input, run and waited for as the
// library ran it (the type given: otherwise wl-copy guesses it, which takes
// it most of a second). wl-copy leaves a process behind that serves the text until
// the next one takes over; this process adopts and reaps those.
void waylandWlCopy(benchmark::State& state) {
  if (!inWaylandSession(state)) {
    return;
  }
  ::prctl(PR_SET_CHILD_SUBREAPER, 1);
  char code[] = "1886152040";
  char program[] = "wl-copy";
  char type[] = "--type";
  char textPlain[] = "text/plain";
  char* arguments[] = {program, type, textPlain, nullptr};
  std::int64_t failures = 0;
  for (auto _ : state) {
    code[9] = static_cast<char>('0' + state.iterations() % 10);
    int input[2];
    if (::pipe2(input, O_CLOEXEC) != 0) {
      state.SkipWithError("no pipe");
      return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input[0], 0);
    pid_t child = -1;
    const bool spawned =
        ::posix_spawnp(&child, program, &actions, nullptr, arguments, environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    ::close(input[0]);
    const bool written = spawned && ::write(input[1], code, 10) == 10;
    ::close(input[1]);
    int status = 0;
    if (!spawned || !written || ::waitpid(child, &status, 0) != child || status != 0) {
      ++failures;
    }
    while (::waitpid(-1, nullptr, WNOHANG) > 0) {
    }
  }
  state.counters["failures"] = static_cast<double>(failures);
}

const bool registered = cmdcode::bench::comparePeers(
    "clipboard_wayland", "Wayland clipboard, one code published", waylandOurs,
    {{"wl_copy", "a run of wl-copy", 50, waylandWlCopy}}, 1, true);

// The tool of this build tree: bench/ and app/ are siblings in it.
fs::path toolPath() {
  return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "app" / "cmdcode";
}

// Writes `words` distinct words into a file that becomes the tool's input.
std::optional<fs::path> wordsFile(const fs::path& folder, std::int64_t words) {
  const fs::path path = folder / "words.txt";
  std::FILE* file = std::fopen(path.c_str(), "w");
  if (file == nullptr) {
    return std::nullopt;
  }
  for (std::int64_t i = 0; i < words; ++i) {
    std::fprintf(file, "w%lld\n", static_cast<long long>(i));
  }
  return std::fclose(file) == 0 ? std::optional(path) : std::nullopt;
}

// Runs the tool over the words with the file store on tmpfs; its peak memory
// comes from the kernel's accounting of the child.
bool runTool(const fs::path& tool, const fs::path& input, long& maxRssKib) {
  const pid_t child = ::fork();
  if (child < 0) {
    return false;
  }
  if (child == 0) {
    const int in = ::open(input.c_str(), O_RDONLY);
    const int out = ::open("/dev/null", O_WRONLY);
    if (in < 0 || out < 0 || ::dup2(in, 0) < 0 || ::dup2(out, 1) < 0) {
      ::_exit(127);
    }
    ::execl(tool.c_str(), tool.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  int status = 0;
  struct rusage usage {};
  if (::wait4(child, &status, 0, &usage) != child) {
    return false;
  }
  maxRssKib = usage.ru_maxrss;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The tool over `words` piped words, its peak memory and time a word.
void pipedWords(benchmark::State& state, const fs::path& folder) {
  const fs::path tool = toolPath();
  if (!fs::exists(tool)) {
    state.SkipWithError("the tool is not built");
    return;
  }
  const auto input = wordsFile(folder, state.range(0));
  if (!input) {
    state.SkipWithError("the input could not be written");
    return;
  }
  long maxRssKib = 0;
  for (auto _ : state) {
    if (!runTool(tool, *input, maxRssKib)) {
      state.SkipWithError("the tool failed");
      return;
    }
  }
  state.counters["max_rss_kib"] = static_cast<double>(maxRssKib);
  state.counters["per_word"] = benchmark::Counter(
      static_cast<double>(state.range(0)),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  fs::remove(*input);
}

void BM_ClipboardToolPipedWords(benchmark::State& state) {
  BackendScope scope("file", "/dev/shm");
  if (!scope.madeFolder()) {
    state.SkipWithError("no folder on /dev/shm");
    return;
  }
  pipedWords(state, std::getenv("XDG_RUNTIME_DIR"));
}
BENCHMARK(BM_ClipboardToolPipedWords)
    ->Arg(1000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseRealTime();

// The same on the Wayland clipboard, through the library's own client; the
// words are written to a folder of this process's own on /dev/shm.
void BM_ClipboardToolPipedWordsWayland(benchmark::State& state) {
  if (!inWaylandSession(state)) {
    return;
  }
  BackendScope scope("", nullptr);
  ::unsetenv("CMDCODE_CLIPBOARD");
  std::string folder = "/dev/shm/cmdcode-bench-XXXXXX";
  if (::mkdtemp(folder.data()) == nullptr) {
    state.SkipWithError("no folder on /dev/shm");
    return;
  }
  pipedWords(state, folder);
  std::error_code ignored;
  fs::remove_all(folder, ignored);
}
BENCHMARK(BM_ClipboardToolPipedWordsWayland)
    ->Arg(1000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();

}  // namespace
