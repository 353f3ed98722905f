// A clipboard of a test's own: the file store in a private runtime folder,
// removed afterwards, so that tests running side by side never share one.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>

class ClipboardSession {
 public:
  ClipboardSession() {
    char pattern[] = "/tmp/cmdcode-clipboard-session-XXXXXX";
    if (::mkdtemp(pattern) != nullptr) {
      folder_ = pattern;
    }
    ::setenv("CMDCODE_CLIPBOARD", "file", 1);
    ::setenv("XDG_RUNTIME_DIR", folder_.c_str(), 1);
  }
  ~ClipboardSession() {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  ClipboardSession(const ClipboardSession&) = delete;
  ClipboardSession& operator=(const ClipboardSession&) = delete;

  bool ready() const { return !folder_.empty(); }

 private:
  std::string folder_;
};
