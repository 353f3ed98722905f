// Runs clipboard calls one after the other in one process, as its arguments
// say, and prints one line for each:
//   set:TEXT  ->  "set 1" or "set 0"       (clipboardSetText)
//   get       ->  "get TEXT" or "get -"    (clipboardGetText)
//   clear     ->  "clear 1" or "clear 0"   (clipboardClear)
//   reach     ->  "reach 1 DESCRIPTION" or "reach 0 DESCRIPTION"
//                 (clipboardReach: pasteable, and what it names)
//   reopen    ->  "reopen 1" closes every descriptor above the standard
//                 ones, as a program turning into a daemon does, and puts a
//                 socket of its own on each of the numbers 3 to 31 (those the
//                 closed ones had, most likely)
//   peer      ->  "peer N": N bytes have reached that socket's other end
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "cmdcode/clipboard.hpp"

namespace {
constexpr int kPeer = 100;  // the far end of the socket "reopen" makes
}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view step = argv[i];
    if (step.starts_with("set:")) {
      const std::string_view text = step.substr(4);
      const bool set =
          cmdcode::clipboardSetText(text.data(), static_cast<std::int32_t>(text.size()));
      std::printf("set %d\n", set ? 1 : 0);
    } else if (step == "get") {
      std::string text;
      std::printf("get %s\n", cmdcode::clipboardGetText(text) ? text.c_str() : "-");
    } else if (step == "reopen") {
      for (int fd = 3; fd < 1024; ++fd) {
        ::close(fd);
      }
      int ends[2];
      bool reopened = ::socketpair(AF_UNIX, SOCK_STREAM, 0, ends) == 0 &&
                      ::dup2(ends[1], kPeer) == kPeer && ::close(ends[1]) == 0;
      for (int fd = 3; fd < 32 && reopened; ++fd) {
        reopened = fd == ends[0] || ::dup2(ends[0], fd) == fd;
      }
      std::printf("reopen %d\n", reopened ? 1 : 0);
    } else if (step == "peer") {
      char bytes[256];
      const ssize_t got = ::recv(kPeer, bytes, sizeof bytes, MSG_DONTWAIT);
      std::printf("peer %d\n", got > 0 ? static_cast<int>(got) : 0);
    } else if (step == "reach") {
      const cmdcode::ClipboardReach reach = cmdcode::clipboardReach();
      std::printf("reach %d %s\n", reach.pasteable ? 1 : 0, reach.description.c_str());
    } else if (step == "clear") {
      std::printf("clear %d\n", cmdcode::clipboardClear() ? 1 : 0);
    } else {
      std::fprintf(stderr, "unknown step: %s\n", argv[i]);
      return 2;
    }
    std::fflush(stdout);
  }
  return 0;
}
