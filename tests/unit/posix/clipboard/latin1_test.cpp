// Which texts go out as STRING, and as what bytes.
#include "platform/posix/clipboard/latin1.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using cmdcode::platform::latin1Of;

// Each case runs through latin1Of and must match its expected optional; a two-byte sequence such
// as "\xC3\xA9" collapses to the single byte "\xE9".
TEST(Latin1, TextsWhollyInLatin1AreConvertedOthersAreNot) {
  const struct {
    const char* name;
    std::string utf8;
    // std::nullopt means the text is not sent as STRING: a character past U+00FF, bytes that are
    // not valid UTF-8, a cut sequence, or an overlong form.
    std::optional<std::string> latin1;
  } cases[] = {
      {"empty", "", ""},
      {"7-bit, as it is", "1953068401 ~", "1953068401 ~"},
      {"the first and last of Latin-1's upper half", "\xC2\x80 \xC3\xBF", "\x80 \xFF"},
      {"cafe with its accent", "caf\xC3\xA9", "caf\xE9"},
      {"a character just past Latin-1 (U+0100)", "\xC4\x80", std::nullopt},
      {"a check mark (3 bytes)", "ok \xE2\x9C\x93", std::nullopt},
      {"Latin-1 bytes, which are not UTF-8", "caf\xE9", std::nullopt},
      {"a sequence cut at the end", "caf\xC3", std::nullopt},
      {"a lead byte followed by no continuation", "\xC3" "A", std::nullopt},
      {"an overlong 7-bit character", "\xC1\x81", std::nullopt},
  };
  for (const auto& c : cases) {
    // The case's name goes into the failure message, so a mismatch says which row failed.
    EXPECT_EQ(latin1Of(c.utf8), c.latin1) << c.name;
  }
}

}  // namespace
