// The clipboard's file store read back after another program has put
// anything into its file: any bytes, a file replaced or rewritten while it
// is being read, or something that is no file at all. Every read gives a
// whole text (the file's bytes up to the first NUL, as they stood at one
// moment) or no text, and a copy into a caller's buffer is always
// terminated within it.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "cmdcode/clipboard.hpp"
#include "fuzz_check.hpp"

using cmdcode::fuzz::require;

namespace {

// A private runtime folder for the run, with the clipboard's folder in it.
class Store {
 public:
  Store() {
    char pattern[] = "/tmp/cmdcode-store-fuzz-XXXXXX";
    require(::mkdtemp(pattern) != nullptr);
    root_ = pattern;
    ::setenv("XDG_RUNTIME_DIR", root_.c_str(), 1);
    ::setenv("CMDCODE_CLIPBOARD", "file", 1);
    ::setenv("CMDCODE_OSC52", "0", 1);
    ::unsetenv("DISPLAY");
    ::unsetenv("WAYLAND_DISPLAY");
    require(cmdcode::clipboardClear());  // makes the clipboard's folder
    path_ = root_ + "/cmdcode/clipboard.txt";
  }
  ~Store() { std::filesystem::remove_all(root_); }

  const std::string& path() const { return path_; }

  // Whatever is at the text file's place goes.
  void empty() const {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }

 private:
  std::string root_;
  std::string path_;
};

void writeFile(const std::string& path, std::string_view bytes, int flags) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | flags, 0600);
  require(fd >= 0);
  while (!bytes.empty()) {
    const ssize_t wrote = ::write(fd, bytes.data(), bytes.size());
    require(wrote > 0);
    bytes.remove_prefix(static_cast<std::size_t>(wrote));
  }
  ::close(fd);
}

std::string textOf(std::string_view bytes) {
  return std::string(bytes.substr(0, bytes.find('\0')));
}

// The clipboard's text through both readers; copyText into exactly count + 1
// bytes must give the text's first count characters, terminated.
bool readBack(std::string& text, std::int32_t count) {
  text = "untouched";
  const bool got = cmdcode::clipboardGetText(text);
  if (!got) {
    require(text == "untouched");
  }
  std::vector<char> destination(static_cast<std::size_t>(count) + 1, '#');
  const std::int32_t copied = cmdcode::clipboardCopyText(destination.data(), count);
  if (copied == 0) {
    // No text: the destination as it was. (A count of 0 copies nothing.)
    if (count > 0) {
      require(destination == std::vector<char>(destination.size(), '#'));
    }
  } else {
    // The text fitted, its terminator counted, or it was cut at the count.
    require(copied <= count);
    const auto end = static_cast<std::size_t>(copied);
    require(destination[copied < count ? end - 1 : end] == '\0');
  }
  return got;
}

enum class Scene { File, Renamed, Rewritten, NoFile };

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Store store;
  if (size < 2) {
    return 0;
  }
  const auto scene = static_cast<Scene>(data[0] % 4);
  const std::size_t repeat = 1 + (data[0] >> 4) % 4;  // past one page now and then
  const std::string_view rest(reinterpret_cast<const char*>(data) + 2, size - 2);
  const std::size_t split = rest.size() * data[1] / 256;
  std::string first;
  for (std::size_t i = 0; i < repeat; ++i) {
    first += rest.substr(0, split);
  }
  const std::string second(rest.substr(split));
  const auto count = static_cast<std::int32_t>(data[1] % 40);

  store.empty();
  std::string text;
  switch (scene) {
    case Scene::File:
      writeFile(store.path(), first, O_TRUNC);
      require(readBack(text, count) && text == textOf(first));
      break;
    case Scene::Renamed: {
      // Another program puts a new file in the old one's place meanwhile:
      // the text is one file's or the other's, whole.
      writeFile(store.path(), first, O_TRUNC);
      std::thread other([&] {
        writeFile(store.path() + ".new", second, O_TRUNC);
        require(::rename((store.path() + ".new").c_str(), store.path().c_str()) == 0);
      });
      const bool got = readBack(text, count);
      other.join();
      require(got && (text == textOf(first) || text == textOf(second)));
      break;
    }
    case Scene::Rewritten: {
      // Another program empties the file and writes it anew meanwhile: each
      // byte read stood at its place in the one or the other.
      writeFile(store.path(), first, O_TRUNC);
      std::thread other([&] { writeFile(store.path(), second, O_TRUNC); });
      const bool got = readBack(text, count);
      other.join();
      require(got);
      for (std::size_t i = 0; i < text.size(); ++i) {
        require(text[i] != '\0');
        require((i < first.size() && text[i] == first[i]) ||
                (i < second.size() && text[i] == second[i]));
      }
      break;
    }
    case Scene::NoFile: {
      // A folder, a link or a pipe where the file belongs holds no text.
      const int kind = data[0] / 4 % 3;
      if (kind == 0) {
        require(::mkdir(store.path().c_str(), 0700) == 0);
      } else if (kind == 1) {
        writeFile(store.path() + ".target", first, O_TRUNC);
        require(::symlink((store.path() + ".target").c_str(), store.path().c_str()) == 0);
      } else {
        require(::mkfifo(store.path().c_str(), 0600) == 0);
      }
      require(!readBack(text, count));
      break;
    }
  }
  return 0;
}
