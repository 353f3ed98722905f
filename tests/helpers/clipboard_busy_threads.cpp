// Publishes texts "text 1" to "text N" (N the argument) with
// clipboardSetText while other threads allocate and free memory and write
// to a stream without pause, so that a fork may catch them holding their
// locks. Exit status 1 when a publication gives false.
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "cmdcode/clipboard.hpp"

int main(int argc, char** argv) {
  const int count = argc > 1 ? std::atoi(argv[1]) : 20;
  std::atomic<bool> stop{false};
  std::FILE* sink = std::fopen("/dev/null", "w");
  if (sink == nullptr) {
    return 2;
  }
  std::vector<std::thread> busy;
  for (int t = 0; t < 4; ++t) {
    busy.emplace_back([&stop, sink, t] {
      while (!stop.load(std::memory_order_relaxed)) {
        auto block = std::make_unique<std::string>(std::size_t(64 + t * 512), 'x');
        std::fputs(block->c_str(), sink);
      }
    });
  }
  bool published = true;
  for (int i = 1; i <= count && published; ++i) {
    const std::string text = "text " + std::to_string(i);
    published = cmdcode::clipboardSetText(text.data(), static_cast<std::int32_t>(text.size()));
  }
  stop = true;
  for (auto& thread : busy) {
    thread.join();
  }
  std::fclose(sink);
  return published ? 0 : 1;
}
