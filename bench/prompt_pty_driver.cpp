// Drives a program that reads one line after the prompt "> " through a
// pseudo-terminal 80 columns wide, as a person at a terminal would, and
// measures what it does (scripts/bench_prompt.sh runs it):
//
//   prompt_pty_driver keys PROGRAM [ARGUMENT...]
//     types a line of 2,000 characters, then one key at a time, and prints
//     "<key> <bytes>" for each: the bytes the program wrote back for it
//   prompt_pty_driver paste BYTES marked|bare SECONDS PROGRAM [ARGUMENT...]
//     pastes a line of BYTES (marked as a paste, ESC [200~ ... ESC [201~,
//     or bare), then Enter, and prints "<seconds> <processor seconds>" from
//     the paste's first byte to the program's end, or "stopped" when it has
//     not ended within SECONDS
//
// The output is read all along, so that neither side waits on the other.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace {

using Clock = std::chrono::steady_clock;

// A program gives its answer to a key within this; keys end on silence.
constexpr int kQuietMs = 300;

struct Child {
  pid_t pid = -1;
  int terminal = -1;
};

Child start(char** argv) {
  winsize size{};
  size.ws_row = 24;
  size.ws_col = 80;
  Child child;
  child.pid = forkpty(&child.terminal, nullptr, nullptr, &size);
  if (child.pid < 0) {
    std::perror("forkpty");
    std::exit(2);
  }
  if (child.pid == 0) {
    setenv("TERM", "xterm-256color", 1);
    setenv("INPUTRC", "/dev/null", 1);
    execvp(argv[0], argv);
    std::perror(argv[0]);
    _exit(127);
  }
  fcntl(child.terminal, F_SETFL, fcntl(child.terminal, F_GETFL) | O_NONBLOCK);
  return child;
}

// Reads what the program has written, waiting at most `waitMs` for it;
// returns how many bytes, -1 when the terminal is closed.
long readSome(int terminal, int waitMs, std::string* seen = nullptr) {
  pollfd ready{terminal, POLLIN, 0};
  if (poll(&ready, 1, waitMs) <= 0) {
    return 0;
  }
  char buffer[65536];
  const ssize_t got = read(terminal, buffer, sizeof buffer);
  if (got <= 0) {
    return errno == EAGAIN ? 0 : -1;
  }
  if (seen != nullptr) {
    seen->append(buffer, static_cast<std::size_t>(got));
  }
  return got;
}

// The bytes written back until the program has been quiet for kQuietMs.
long quietAfter(int terminal, std::string* seen = nullptr) {
  long total = 0;
  for (long got; (got = readSome(terminal, kQuietMs, seen)) > 0;) {
    total += got;
  }
  return total;
}

// Writes `bytes`, reading what comes back meanwhile, until `deadline`;
// returns those bytes.
long send(int terminal, std::string_view bytes,
          Clock::time_point deadline = Clock::time_point::max()) {
  long back = 0;
  while (!bytes.empty() && Clock::now() < deadline) {
    pollfd ready{terminal, POLLOUT, 0};
    if (poll(&ready, 1, 10) > 0) {
      const ssize_t put = write(terminal, bytes.data(), bytes.size());
      if (put > 0) {
        bytes.remove_prefix(static_cast<std::size_t>(put));
      }
    }
    const long got = readSome(terminal, 0);
    if (got < 0) {
      break;
    }
    back += got;
  }
  return back;
}

void awaitPrompt(int terminal) {
  std::string seen;
  const auto deadline = Clock::now() + std::chrono::seconds(10);
  while (seen.find("> ") == std::string::npos && Clock::now() < deadline) {
    readSome(terminal, 100, &seen);
  }
  quietAfter(terminal);
}

double seconds(const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; }

int measureKeys(char** program) {
  const Child child = start(program);
  awaitPrompt(child.terminal);
  std::string line;
  while (line.size() < 2000) {
    line += "0123456789";
  }
  send(child.terminal, line);
  quietAfter(child.terminal);
  const auto key = [&](const char* name, std::string_view bytes) {
    const long written = send(child.terminal, bytes) + quietAfter(child.terminal);
    std::printf("%s %ld\n", name, written);
  };
  key("typed-at-end", "x");
  key("left-at-end", "\x1b[D");
  key("right-at-end", "\x1b[C");
  // Ctrl+A, then Ctrl+F a thousand times: the cursor in the middle.
  send(child.terminal, "\x01" + std::string(1000, '\x06'));
  quietAfter(child.terminal);
  key("typed-in-middle", "y");
  send(child.terminal, "\r");
  quietAfter(child.terminal);
  close(child.terminal);
  kill(child.pid, SIGKILL);
  waitpid(child.pid, nullptr, 0);
  return 0;
}

int measurePaste(std::size_t size, bool marked, int limit, char** program) {
  const Child child = start(program);
  awaitPrompt(child.terminal);
  std::string paste;
  const std::string_view words = "lorem ipsum dolor sit amet ";
  while (paste.size() < size) {
    paste += words.substr(0, std::min(words.size(), size - paste.size()));
  }
  if (marked) {
    paste = "\x1b[200~" + paste + "\x1b[201~";
  }
  paste += '\r';

  const auto began = Clock::now();
  const auto deadline = began + std::chrono::seconds(limit);
  send(child.terminal, paste, deadline);
  int status = 0;
  rusage usage{};
  pid_t ended = 0;
  while ((ended = wait4(child.pid, &status, WNOHANG, &usage)) == 0 && Clock::now() < deadline) {
    if (readSome(child.terminal, 10) < 0) {
      ended = wait4(child.pid, &status, 0, &usage);
      break;
    }
  }
  const double elapsed = std::chrono::duration<double>(Clock::now() - began).count();
  close(child.terminal);
  if (ended != child.pid) {
    kill(child.pid, SIGKILL);
    waitpid(child.pid, nullptr, 0);
    std::printf("stopped\n");
    return 0;
  }
  std::printf("%.4f %.4f\n", elapsed, seconds(usage.ru_utime) + seconds(usage.ru_stime));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 3 && std::strcmp(argv[1], "keys") == 0) {
    return measureKeys(argv + 2);
  }
  if (argc >= 6 && std::strcmp(argv[1], "paste") == 0) {
    return measurePaste(std::strtoul(argv[2], nullptr, 10), std::strcmp(argv[3], "marked") == 0,
                        std::atoi(argv[4]), argv + 5);
  }
  std::fprintf(stderr,
               "usage: prompt_pty_driver keys PROGRAM [ARGUMENT...]\n"
               "       prompt_pty_driver paste BYTES marked|bare SECONDS PROGRAM [ARGUMENT...]\n");
  return 2;
}
