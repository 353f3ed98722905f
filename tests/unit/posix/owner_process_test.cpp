// The owner-process machinery with owners of the test's own: one that
// answers, one that hangs (on its own timer, or with its timer's signal
// blocked, so that only the sender can end it) and one that ends at once.
// Every owner tells its process id through a file, so that the test can
// see it gone.
#include "platform/posix/owner_process.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

using cmdcode::platform::Clock;
using cmdcode::platform::OwnerProcess;
using namespace std::chrono_literals;

// Where the owner writes its id: set before the owner is forked.
char idFile[64];

void tellId() { std::ofstream(idFile) << ::getpid() << '\n'; }

[[noreturn]] void answerEach(int channel) {
  tellId();
  std::string message;
  while (cmdcode::platform::receiveOwnerMessage(channel, message)) {
    cmdcode::platform::answerOwnerMessage(channel, message == "ping" ? 'p' : '?');
  }
  ::_exit(0);
}

[[noreturn]] void hang(int channel) {
  tellId();
  std::string message;
  cmdcode::platform::receiveOwnerMessage(channel, message);
  for (;;) {
    ::pause();
  }
}

[[noreturn]] void hangWithTimerBlocked(int channel) {
  sigset_t alarm;
  ::sigemptyset(&alarm);
  ::sigaddset(&alarm, SIGALRM);
  ::sigprocmask(SIG_BLOCK, &alarm, nullptr);
  hang(channel);
}

[[noreturn]] void endAtOnce(int) { ::_exit(1); }

// The owner's id as it wrote it; -1 when it wrote none.
pid_t ownerId() {
  std::ifstream file(idFile);
  pid_t id = -1;
  file >> id;
  return id;
}

// Whether the process has ended within five seconds (a zombie counts: it
// runs no more).
bool endsWithin5Seconds(pid_t id) {
  for (auto deadline = Clock::now() + 5s; Clock::now() < deadline;) {
    std::ifstream stat("/proc/" + std::to_string(id) + "/stat");
    std::string state;
    if (!std::getline(stat, state) || state.find(") Z") != std::string::npos) {
      return true;
    }
    ::usleep(10'000);
  }
  return false;
}

class OwnerProcessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::snprintf(idFile, sizeof idFile, "/tmp/cmdcode-owner-test-%d",
                  static_cast<int>(::getpid()));
    std::filesystem::remove(idFile);
  }
  void TearDown() override { std::filesystem::remove(idFile); }
};

TEST_F(OwnerProcessTest, AnOwnerAnswersEachMessageAndOutlivesItsCall) {
  OwnerProcess owner(answerEach);
  char answer = 0;
  ASSERT_EQ(owner.tell("ping", answer, Clock::now() + 5s), OwnerProcess::Outcome::answered);
  EXPECT_EQ(answer, 'p');
  const pid_t first = ownerId();
  ASSERT_GT(first, 0);
  // The same owner takes the next message: no second one is started.
  ASSERT_EQ(owner.tell("other", answer, Clock::now() + 5s), OwnerProcess::Outcome::answered);
  EXPECT_EQ(answer, '?');
  EXPECT_EQ(ownerId(), first);
  // Let go of, it ends once its channel closes.
  owner.forget();
  EXPECT_TRUE(endsWithin5Seconds(first));
}

TEST_F(OwnerProcessTest, AnOwnerThatHangsIsEndedByTheDeadline) {
  const struct {
    const char* name;
    OwnerProcess::Serve serve;
  } cases[] = {
      {"its own timer ends it", hang},
      {"its timer blocked: the sender ends it through a pidfd", hangWithTimerBlocked},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(idFile);
    OwnerProcess owner(c.serve);
    char answer = 0;
    const auto started = Clock::now();
    const OwnerProcess::Outcome outcome = owner.tell("ping", answer, started + 1s);
    // Its own timer ends it before the sender gives up, which the sender
    // sees as the channel closing; otherwise the sender gives up and ends it.
    EXPECT_NE(outcome, OwnerProcess::Outcome::answered);
    EXPECT_LT(Clock::now() - started, 3s);
    const pid_t id = ownerId();
    ASSERT_GT(id, 0);
    EXPECT_TRUE(endsWithin5Seconds(id));
  }
}

TEST_F(OwnerProcessTest, AnOwnerThatEndsAtOnceIsNoOwner) {
  OwnerProcess owner(endAtOnce);
  char answer = 0;
  EXPECT_EQ(owner.tell("ping", answer, Clock::now() + 5s), OwnerProcess::Outcome::noOwner);
}

}  // namespace
