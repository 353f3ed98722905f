// The texts of writers racing on the clipboard, each telling who wrote it:
// writer i's is one letter, repeated, with lengths that step across a page so
// that the file store's two ways of writing meet each other.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

class WriterTexts {
 public:
  WriterTexts(int writers, std::size_t step) : writers_(writers), step_(step) {}

  std::string of(int writer) const {
    return std::string(1 + static_cast<std::size_t>(writer) * step_,
                       static_cast<char>('a' + writer));
  }

  // Whether `text` is one writer's text, or its first `limit` bytes when it
  // is longer: nothing mixed, nothing cut elsewhere.
  bool isOne(std::string_view text, std::size_t limit = std::string_view::npos) const {
    for (int writer = 0; writer < writers_; ++writer) {
      if (text == std::string_view(of(writer)).substr(0, limit)) {
        return true;
      }
    }
    return false;
  }

 private:
  int writers_;
  std::size_t step_;
};
