// printAbove when no line is being read: the text after what the program
// wrote before, a line end after it; and from many threads at once, beside
// the program's own writes, every text whole. Meant to run under
// ThreadSanitizer as well (the tsan preset).
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "cmdcode/console.hpp"
#include "unit/posix/stdout_pipe.hpp"

namespace {

using cmdcode::console;

class PrintAbove : public StdoutPipe {};

TEST_F(PrintAbove, WritesAfterWhatWasWrittenAndEndsTheLine) {
  console.write("before ");
  console.printAbove("one");
  console.printAbove("two\n");
  console.printAbove("");
  EXPECT_EQ(written(), "before one\ntwo\n\n");
}

TEST_F(PrintAbove, TextsFromManyThreadsAreWrittenWholeBesideTheProgramsOwn) {
  constexpr int kThreads = 4;
  constexpr int kTexts = 150;  // all of it within what the pipe holds
  std::vector<std::thread> threads;
  for (int thread = 0; thread < kThreads; ++thread) {
    threads.emplace_back([thread] {
      for (int i = 0; i < kTexts; ++i) {
        console.printAbove(std::string(40, static_cast<char>('a' + thread)) + std::to_string(i));
      }
    });
  }
  for (int i = 0; i < kTexts; ++i) {
    console.write("main " + std::to_string(i) + "\n");
  }
  for (std::thread& thread : threads) {
    thread.join();
  }
  std::istringstream lines(written());
  int next[kThreads + 1] = {};
  std::string line;
  while (std::getline(lines, line)) {
    if (line.starts_with("main ")) {
      EXPECT_EQ(line, "main " + std::to_string(next[kThreads]++));
      continue;
    }
    const int thread = line.empty() ? -1 : line[0] - 'a';
    ASSERT_TRUE(thread >= 0 && thread < kThreads) << line;
    EXPECT_EQ(line, std::string(40, line[0]) + std::to_string(next[thread]++));
  }
  for (const int count : next) {
    EXPECT_EQ(count, kTexts);
  }
}

}  // namespace
