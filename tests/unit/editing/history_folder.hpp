// A folder of its own for a test of history files, removed with what it
// holds when the test ends, and the paths in it as UTF-8.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace cmdcode::test {

class HistoryFolder {
 public:
  HistoryFolder() {
    static std::atomic<int> made{0};
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    folder_ = std::filesystem::temp_directory_path() /
              ("cmdcode-history-" + std::to_string(stamp) + "-" + std::to_string(made++));
    std::filesystem::create_directories(folder_);
  }
  ~HistoryFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  HistoryFolder(const HistoryFolder&) = delete;
  HistoryFolder& operator=(const HistoryFolder&) = delete;

  std::filesystem::path native(const std::string& name) const { return folder_ / name; }
  // The path of `name` in the folder, as the library takes it.
  std::string path(const std::string& name) const {
    const std::u8string text = native(name).u8string();
    return {reinterpret_cast<const char*>(text.data()), text.size()};
  }

  void write(const std::string& name, const std::string& bytes) const {
    std::ofstream(native(name), std::ios::binary) << bytes;
  }
  std::string read(const std::string& name) const {
    std::ifstream file(native(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  }

 private:
  std::filesystem::path folder_;
};

}  // namespace cmdcode::test
