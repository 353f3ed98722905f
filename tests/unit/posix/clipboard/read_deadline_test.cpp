// A read's deadline, as clipboard.hpp promises it: five seconds for the
// owner to answer, one more for each MiB it has delivered, 25 at most.
#include <gtest/gtest.h>

#include <chrono>

#include "platform/posix/clipboard/selection.hpp"

namespace {

using cmdcode::platform::Clock;
using cmdcode::platform::ReadDeadline;
using std::chrono::seconds;

TEST(ReadDeadline, GrowsASecondAMebibyteUpToItsCap) {
  const Clock::time_point before = Clock::now();
  ReadDeadline deadline(seconds(25));
  const Clock::time_point after = Clock::now();
  const struct {
    std::size_t received;  // in all, so far
    seconds allowed;
  } steps[] = {
      {0, seconds(5)},
      {(std::size_t{1} << 20) - 1, seconds(5)},  // a MiB counts once it is whole
      {std::size_t{1} << 20, seconds(6)},
      {std::size_t{12} << 20, seconds(17)},  // a large text at a steady pace
      {std::size_t{20} << 20, seconds(25)},
      {std::size_t{64} << 20, seconds(25)},  // never past the cap
  };
  std::size_t received = 0;
  for (const auto& step : steps) {
    deadline.received(step.received - received);
    received = step.received;
    EXPECT_GE(deadline.get(), before + step.allowed) << step.received << " bytes";
    EXPECT_LE(deadline.get(), after + step.allowed) << step.received << " bytes";
  }
}

TEST(ReadDeadline, AShorterCapWins) {
  const Clock::time_point after = Clock::now();
  ReadDeadline deadline(seconds(2));
  deadline.received(std::size_t{8} << 20);
  EXPECT_LE(deadline.get(), Clock::now() + seconds(2));
  EXPECT_GE(deadline.get(), after + seconds(2) - std::chrono::milliseconds(100));
}

}  // namespace
