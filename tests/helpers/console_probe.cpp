// Drives the console at a terminal for the end-to-end scripts. The first
// argument is a log file; the others are operations, run in order, each
// logging one line as it starts or ends, so that a script can tell what the
// program is doing without reading the screen it is testing:
//
//   read-char | read-int | read-long | read-double | read-line
//                         logs "read <kind>", reads, logs "<kind> <value> <ok|ended>"
//                         (a character by its byte value, 63 when none arrived,
//                         a line as "[text]", see typed_read.hpp)
//   history N             logs "history N", sets the console's history size
//   load-history PATH | save-history PATH
//                         logs "load-history <true|false>" / "save-history
//                         <true|false>", the failure after a false
//   words A,B,...         logs "words", hands the console the words, shown
//                         light green
//   pause | pause-show    logs "pause", pause(false) / pause(true), "paused"
//   keys N                logs "keys", then "key <code>" for N keys
//   cursor X Y            logs "cursor X Y <true|false>"
//   attribute A           (A may be hexadecimal: 0x1F) logs "attribute A <result>"
//   reset-colours         logs "reset-colours <result>"
//   window L R T B        logs "window L R T B <result>"
//   title TEXT            logs "title <result>"
//   clear | beep          log "clear true" / "beep true"
//   write TEXT | line TEXT  write TEXT, without / with a line end
//   stdio TEXT            writes TEXT with std::fputs and flushes it, past
//                         the console, as printf and std::cout do
//   wait-file PATH        logs "wait-file", waits until PATH exists
//   handle N | ignore N   logs "handle N" / "ignore N", and gives signal N a
//                         handler of the program's own / SIG_IGN
//   raise N               logs "raise N", raises signal N
//   exit-when PATH CODE   logs "exit-when"; from then on another thread calls
//                         std::exit(CODE) once PATH exists
//   exit CODE             logs "exit CODE", calls std::exit(CODE)
//   ticks N MS PATH       logs "ticks"; another thread waits until PATH exists
//                         and then prints "tick 0" to "tick N-1" with
//                         printAbove, one each MS milliseconds, logging
//                         "tick I" after each; the program waits for it
//                         before its "end"
// After each operation, "handled N" when the program's own handler caught
// signal N meanwhile. At the end it logs "end".
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "cmdcode/console.hpp"
#include "platform/platform.hpp"
#include "typed_read.hpp"

using cmdcode::console;

namespace {

std::FILE* logFile = nullptr;
std::thread ticker;

template <typename... Values>
void log(const char* format, Values... values) {
  // A bare line goes out as it is: no format to read it as.
  if constexpr (sizeof...(Values) == 0) {
    std::fputs(format, logFile);
  } else {
    std::fprintf(logFile, format, values...);
  }
  std::fputc('\n', logFile);
  std::fflush(logFile);
}

volatile std::sig_atomic_t handledSignal = 0;

extern "C" void noteSignal(int signal) { handledSignal = signal; }

void waitForFile(const char* path) {
  while (!std::filesystem::exists(path)) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

const char* truth(bool value) { return value ? "true" : "false"; }

int number(const char* text) { return static_cast<int>(std::strtol(text, nullptr, 0)); }

class Arguments {
 public:
  Arguments(int count, char** values) : count_(count), values_(values) {}
  bool more() const { return next_ < count_; }
  // The next argument; the program stops when one is missing.
  const char* take() {
    if (next_ >= count_) {
      std::fprintf(stderr, "console_probe: an operation lacks its arguments\n");
      std::exit(2);
    }
    return values_[next_++];
  }

 private:
  int count_;
  char** values_;
  int next_ = 2;
};

bool run(const char* operation, Arguments& arguments) {
  const auto is = [operation](const char* name) { return std::strcmp(operation, name) == 0; };
  if (std::strncmp(operation, "read-", 5) == 0) {
    const char* kind = operation + 5;
    log("read %s", kind);
    const std::string outcome = typed_read::outcome(kind);
    if (outcome.empty()) {
      return false;
    }
    log("%s", outcome.c_str());
  } else if (is("history")) {
    const int entries = number(arguments.take());
    log("history %d", entries);
    console.setHistorySize(entries);
  } else if (is("load-history") || is("save-history")) {
    const std::string path = arguments.take();
    const bool done = is("load-history") ? console.loadHistory(path) : console.saveHistory(path);
    log("%s %s%s", is("load-history") ? "load-history" : "save-history", done ? "true" : "false",
        done ? "" : (": " + console.historyFailure()).c_str());
  } else if (is("words")) {
    log("words");
    // The console keeps a copy of the words.
    const std::string_view list = arguments.take();
    std::vector<std::string_view> words;
    for (std::size_t at = 0; at <= list.size();) {
      const std::size_t comma = std::min(list.find(',', at), list.size());
      words.push_back(list.substr(at, comma - at));
      at = comma + 1;
    }
    console.setWords(words);
    console.setWordStyle(cmdcode::foreground(cmdcode::Colour::lightGreen));
  } else if (is("pause") || is("pause-show")) {
    log("pause");
    console.pause(is("pause-show"));
    log("paused");
  } else if (is("keys")) {
    const int count = number(arguments.take());
    log("keys");
    for (int i = 0; i < count; ++i) {
      log("key %d", cmdcode::platform::waitForKey());
    }
  } else if (is("cursor")) {
    const int x = number(arguments.take());
    const int y = number(arguments.take());
    log("cursor %d %d %s", x, y, truth(console.setCursor(x, y)));
  } else if (is("attribute")) {
    const char* text = arguments.take();
    log("attribute %s %s", text, truth(console.setAttribute(number(text))));
  } else if (is("reset-colours")) {
    log("reset-colours %s", truth(console.resetColours()));
  } else if (is("window")) {
    int edges[4];
    for (int& edge : edges) {
      edge = number(arguments.take());
    }
    log("window %d %d %d %d %s", edges[0], edges[1], edges[2], edges[3],
        truth(console.setWindow(edges[0], edges[1], edges[2], edges[3])));
  } else if (is("title")) {
    log("title %s", truth(console.setTitle(arguments.take())));
  } else if (is("clear")) {
    log("clear %s", truth(console.clearScreen()));
  } else if (is("beep")) {
    log("beep %s", truth(console.beep()));
  } else if (is("write")) {
    console.write(arguments.take());
  } else if (is("stdio")) {
    std::fputs(arguments.take(), stdout);
    std::fflush(stdout);
  } else if (is("line")) {
    console.write(arguments.take()).write(cmdcode::newline);
  } else if (is("wait-file")) {
    const char* path = arguments.take();
    log("wait-file");
    waitForFile(path);
  } else if (is("handle") || is("ignore")) {
    const int signal = number(arguments.take());
    log("%s %d", operation, signal);
    std::signal(signal, is("handle") ? noteSignal : SIG_IGN);
  } else if (is("raise")) {
    const int signal = number(arguments.take());
    log("raise %d", signal);
    std::raise(signal);
  } else if (is("exit")) {
    const int code = number(arguments.take());
    log("exit %d", code);
    std::exit(code);
  } else if (is("ticks")) {
    const int count = number(arguments.take());
    const int gapMs = number(arguments.take());
    const char* path = arguments.take();
    log("ticks");
    ticker = std::thread([count, gapMs, path] {
      waitForFile(path);
      for (int i = 0; i < count; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(gapMs));
        console.printAbove("tick " + std::to_string(i));
        log("tick %d", i);
      }
    });
  } else if (is("exit-when")) {
    const char* path = arguments.take();
    const int code = number(arguments.take());
    log("exit-when");
    std::thread([path, code] {
      waitForFile(path);
      std::exit(code);
    }).detach();
  } else {
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  // Binary: the log's lines end in LF on Windows too, as the scripts read them.
  if (argc < 2 || (logFile = std::fopen(argv[1], "ab")) == nullptr) {
    std::fprintf(stderr, "usage: console_probe LOG OPERATION...\n");
    return 2;
  }
  Arguments arguments(argc, argv);
  while (arguments.more()) {
    const char* operation = arguments.take();
    const bool known = run(operation, arguments);
    if (handledSignal != 0) {
      log("handled %d", static_cast<int>(handledSignal));
      handledSignal = 0;
    }
    if (!known) {
      std::fprintf(stderr, "console_probe: unknown operation '%s'\n", operation);
      return 2;
    }
  }
  if (ticker.joinable()) {
    ticker.join();
  }
  log("end");
  return 0;
}
