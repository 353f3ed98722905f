// The base64 that carries a text to the terminal's clipboard (OSC 52): the
// vectors of RFC 4648, section 10, which take each length of the last group
// (none, one byte with two '=', two bytes with one), and bytes from 0x80 up,
// which must not be sign-extended into the digits before them.
#include "platform/posix/clipboard/base64.hpp"

#include <gtest/gtest.h>

#include <string_view>

namespace {

using cmdcode::platform::base64;
using namespace std::string_view_literals;

struct Base64Case {
  std::string_view bytes;
  std::string_view digits;
};

TEST(Base64, EncodesEveryTailLength) {
  const Base64Case cases[] = {
      {"", ""},
      {"f", "Zg=="},
      {"fo", "Zm8="},
      {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="},
      {"fooba", "Zm9vYmE="},
      {"foobar", "Zm9vYmFy"},
      {"\0"sv, "AA=="},
      {"\xff", "/w=="},
      {"\xfb\xff", "+/8="},
      {"\xff\xff\xff", "////"},
      {"caf\xc3\xa9", "Y2Fmw6k="},
  };
  for (const Base64Case& c : cases) {
    EXPECT_EQ(base64(c.bytes), c.digits) << "bytes: \"" << c.bytes << "\"";
  }
}

}  // namespace
