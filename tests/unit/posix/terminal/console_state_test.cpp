// The console's state after writes and reads that fail: bad() and the
// console's truth value tell a failure, eof() the end of the input, and
// clear() forgets them.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <string>

#include "cmdcode/console.hpp"

namespace {

using cmdcode::console;

// Puts `replacement` (or nothing: -1 closes it) in place of a standard
// descriptor until the end of the scope. GoogleTest reports on standard
// output, so the checks come after the scope.
class Substitute {
 public:
  Substitute(int standard, int replacement) : standard_(standard), saved_(::dup(standard)) {
    console.flush();
    if (replacement >= 0) {
      ::dup2(replacement, standard);
      ::close(replacement);
    } else {
      ::close(standard);
    }
    console.flush();  // empty: the console looks at its output anew
  }
  ~Substitute() {
    console.flush();
    ::dup2(saved_, standard_);
    ::close(saved_);
  }
  Substitute(const Substitute&) = delete;
  Substitute& operator=(const Substitute&) = delete;

 private:
  int standard_;
  int saved_;
};

// A pipe whose reading end is already closed: writing to it fails with
// EPIPE (SIGPIPE is ignored meanwhile).
int pipeNobodyReads() {
  int ends[2];
  if (::pipe(ends) != 0) {
    return -1;
  }
  ::close(ends[0]);
  return ends[1];
}

struct State {
  bool bad;
  bool eof;
  bool truth;
  std::string line;
};

struct StateCase {
  const char* name;
  int standard;                 // the descriptor replaced
  std::function<int()> open;    // its replacement, or -1 for none
  std::function<void()> touch;  // what is done to the console
  State expected;
};

char line[256];

// Written text waits in the console until a flush: a failure shows then.
void writeSome() { console.write("some text").write(42).write(cmdcode::newline).flush(); }
void readLine() { console.read(line); }

class ConsoleState : public ::testing::TestWithParam<StateCase> {
 protected:
  void SetUp() override {
    previousPipeAction_ = ::signal(SIGPIPE, SIG_IGN);
    console.clear();
  }
  void TearDown() override {
    console.clear();
    ::signal(SIGPIPE, previousPipeAction_);
  }

 private:
  void (*previousPipeAction_)(int) = SIG_DFL;
};

TEST_P(ConsoleState, AfterTheOperation) {
  const StateCase& c = GetParam();
  State state;
  {
    Substitute substitute(c.standard, c.open());
    std::snprintf(line, sizeof line, "untouched");
    c.touch();
    state = {console.bad(), console.eof(), static_cast<bool>(console), line};
  }
  EXPECT_EQ(state.bad, c.expected.bad);
  EXPECT_EQ(state.eof, c.expected.eof);
  EXPECT_EQ(state.truth, c.expected.truth);
  EXPECT_EQ(state.line, c.expected.line);
}

// The replacements.
int fullDevice() { return ::open("/dev/full", O_WRONLY | O_CLOEXEC); }
int nullOutput() { return ::open("/dev/null", O_WRONLY | O_CLOEXEC); }
int emptyInput() { return ::open("/dev/null", O_RDONLY | O_CLOEXEC); }
int folder() { return ::open("/", O_RDONLY | O_CLOEXEC); }
int closed() { return -1; }

const StateCase kStateCases[] = {
    {"WriteToAFullDevice", STDOUT_FILENO, fullDevice, writeSome, {true, false, false, "untouched"}},
    {"WriteToAClosedOutput", STDOUT_FILENO, closed, writeSome, {true, false, false, "untouched"}},
    {"WriteToAPipeNobodyReads",
     STDOUT_FILENO,
     pipeNobodyReads,
     writeSome,
     {true, false, false, "untouched"}},
    {"WriteThatSucceeds", STDOUT_FILENO, nullOutput, writeSome, {false, false, true, "untouched"}},
    {"WriteToAFullDeviceFailsAtTheFlushOnly",
     STDOUT_FILENO,
     fullDevice,
     [] {
       console.write("waits");
       std::snprintf(line, sizeof line, "%s", console.bad() ? "bad before" : "good before");
       console.flush();
     },
     {true, false, false, "good before"}},
    {"EmptyWriteToAFullDeviceWritesNothing",
     STDOUT_FILENO,
     fullDevice,
     [] { console.write(""); },
     {false, false, true, "untouched"}},
    {"ReadFromADirectory", STDIN_FILENO, folder, readLine, {true, false, false, ""}},
    {"ReadFromAClosedInput", STDIN_FILENO, closed, readLine, {true, false, false, ""}},
    {"ReadAtTheEndOfTheInput", STDIN_FILENO, emptyInput, readLine, {false, true, false, ""}},
    {"TypedReadFromADirectory",
     STDIN_FILENO,
     folder,
     [] {
       int value = 7;
       console.read(value);
       std::snprintf(line, sizeof line, "%d", value);
     },
     {true, false, false, "0"}},
    // A failure stays until clear(), also across operations that succeed.
    {"FailureOutlastsLaterWrites",
     STDOUT_FILENO,
     fullDevice,
     [] {
       writeSome();
       const int null = nullOutput();
       ::dup2(null, STDOUT_FILENO);
       ::close(null);
       writeSome();
     },
     {true, false, false, "untouched"}},
    {"ClearForgetsAFailure",
     STDOUT_FILENO,
     fullDevice,
     [] {
       writeSome();
       console.clear();
     },
     {false, false, true, "untouched"}},
};

INSTANTIATE_TEST_SUITE_P(Console, ConsoleState, ::testing::ValuesIn(kStateCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
