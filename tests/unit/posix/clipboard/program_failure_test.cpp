// A helper's failure as a person reads it: its own words when it gave any,
// never bytes that could drive the terminal.
#include "platform/posix/clipboard/program_failure.hpp"

#include <gtest/gtest.h>

namespace {

using cmdcode::platform::programFailure;

TEST(ProgramFailure, PassesTheHelpersOwnReasonOnEscaped) {
  const struct {
    const char* said;
    const char* told;
  } cases[] = {
      {"Missing a seat\n", "/usr/bin/wl-copy failed: Missing a seat"},
      {"line one\nline two\r\n", "/usr/bin/wl-copy failed: line one\\x0aline two"},
      {"\x1b]52;c;eA==\a", "/usr/bin/wl-copy failed: \\x1b]52;c;eA==\\x07"},
      {"", "/usr/bin/wl-copy failed, or did not finish in time, without saying why"},
      {"\n", "/usr/bin/wl-copy failed, or did not finish in time, without saying why"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(programFailure("/usr/bin/wl-copy", c.said), c.told) << c.said;
  }
}

}  // namespace
