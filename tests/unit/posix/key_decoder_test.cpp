// The keys in what a terminal sends, with the pauses between its bytes that
// tell an Esc key from the start of a sequence.
#include "platform/posix/key_decoder.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using cmdcode::platform::keys::ByteSource;
using cmdcode::platform::keys::KeyDecoder;
using cmdcode::platform::keys::kNoKey;

// '|' in a case's input stands for a pause longer than a sequence's gap.
class ScriptedBytes final : public ByteSource {
 public:
  explicit ScriptedBytes(std::string script) : script_(std::move(script)) {}

  int next(int timeoutMs) override {
    while (at_ < script_.size()) {
      const char c = script_[at_++];
      if (c != '|') return static_cast<unsigned char>(c);
      if (timeoutMs >= 0) return kNoKey;
    }
    return kNoKey;
  }

 private:
  std::string script_;
  std::size_t at_ = 0;
};

// Every code the key reader gives, one call after the other, until the input
// ends: the second code of an extended key comes from the next call.
std::vector<int> codesOf(const std::string& script) {
  KeyDecoder decoder;
  ScriptedBytes bytes(script);
  std::vector<int> codes;
  for (;;) {
    int code = decoder.takePendingCode();
    if (code == kNoKey) code = decoder.decode(bytes);
    if (code == kNoKey) return codes;
    codes.push_back(code);
  }
}

struct KeysCase {
  std::string input;
  std::vector<int> codes;
};

TEST(KeyDecoder, GivesTheCodesOfEachKey) {
  const KeysCase cases[] = {
      {"", {}},
      {"ab\r", {'a', 'b', '\r'}},
      {"\x03\x1a", {3, 26}},
      // Esc alone, followed by a pause or by the end of the input.
      {"\x1b|", {27}},
      {"\x1b", {27}},
      {"\x1b|[A", {27, '[', 'A'}},
      {"\x1b\x1b", {27, 27}},
      {"\x1b[A\x1b[B\x1b[C\x1b[D", {0xE0, 72, 0xE0, 80, 0xE0, 77, 0xE0, 75}},
      {"\x1bOA\x1b[1;5A", {0xE0, 72, 0xE0, 72}},
      {"\x1b[2~\x1b[3~\x1b[5~\x1b[6~", {0xE0, 82, 0xE0, 83, 0xE0, 73, 0xE0, 81}},
      {"\x1bOP\x1b[21~\x1b[24~\x1b[[A", {0, 59, 0, 68, 0xE0, 134, 0, 59}},
      {"\x1b[Z", {0, 15}},
      // A sequence nobody knows is one key; one cut short by a pause or by
      // the next key's byte too, and that byte stays the next key.
      {"\x1b[99~", {0xE0, 0}},
      {"\x1b[12|x", {0xE0, 0, 'x'}},
      {"\x1b[1\x1b[A", {0xE0, 0, 0xE0, 72}},
      {"\x1b[[", {0xE0, 0}},
      {"\x1b[1234567890123~", {0xE0, 0}},
      // Alt and a character gives the character; Alt+[ and Alt+O too.
      {"\x1bx", {'x'}},
      {"\x1b[|", {'['}},
      {"\x1bO", {'O'}},
      // A UTF-8 character is one key, its first byte; a broken one keeps the
      // byte that broke it.
      {"\xc3\xa9z", {0xC3, 'z'}},
      {"\xf0\x9f\x99\x82", {0xF0}},
      {"\xe2\x82z", {0xE2, 'z'}},
      {"\xe2|\x82\xac", {0xE2, 0x82, 0xAC}},
  };
  for (const KeysCase& c : cases) {
    EXPECT_EQ(codesOf(c.input), c.codes) << ::testing::PrintToString(c.input);
  }
}

}  // namespace
