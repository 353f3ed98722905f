// The keys in what a terminal sends, with the pauses between its bytes that
// tell an Esc key from the start of a sequence.
#include "editing/key_decoder.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scripted_bytes.hpp"

namespace {

using cmdcode::keys::Key;
using cmdcode::keys::KeyDecoder;
using cmdcode::keys::KeyKind;
using cmdcode::keys::kNoKey;

// Every code the key reader gives, one call after the other, until the input
// ends: the second code of an extended key comes from the next call.
std::vector<int> codesOf(const std::string& script) {
  KeyDecoder decoder;
  ScriptedBytes bytes(script);
  std::vector<int> codes;
  for (;;) {
    int code = decoder.takePendingCode();
    if (code == kNoKey) {
      code = decoder.decode(bytes);
    }
    if (code == kNoKey) {
      return codes;
    }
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

// The keys in full, as the line editor takes them: one word each, "b:x"
// a byte, "alt:x" one typed with Alt, "c:<bytes>" a character, "e:<code>+<modifiers>"
// an extended key, "paste" and "end-paste" the marks around a paste,
// "dropped" a control string read and dropped.
std::vector<std::string> keysOf(const std::string& script) {
  KeyDecoder decoder;
  ScriptedBytes bytes(script);
  std::vector<std::string> keys;
  for (Key key = decoder.next(bytes); key.kind != KeyKind::end; key = decoder.next(bytes)) {
    switch (key.kind) {
      case KeyKind::byte:
        keys.push_back((key.alt ? "alt:" : "b:") + std::string(1, static_cast<char>(key.byte)));
        break;
      case KeyKind::character:
        keys.push_back((key.alt ? "alt-c:" : "c:") +
                       std::string(reinterpret_cast<const char*>(key.text),
                                   static_cast<std::size_t>(key.length)));
        break;
      case KeyKind::extended:
        keys.push_back("e:" + std::to_string(key.extended.code) + "+" +
                       std::to_string(key.modifiers));
        break;
      case KeyKind::pasteStart:
        keys.push_back("paste");
        break;
      case KeyKind::pasteEnd:
        keys.push_back("end-paste");
        break;
      case KeyKind::dropped:
        keys.push_back("dropped");
        break;
      case KeyKind::end:
        break;
    }
  }
  return keys;
}

TEST(KeyDecoder, GivesTheKeysInFull) {
  const std::pair<std::string, std::vector<std::string>> cases[] = {
      {"a\x7f", {"b:a", "b:\x7f"}},
      // Modifiers: xterm's parameter less one (Shift 1, Alt 2, Ctrl 4).
      {"\x1b[1;5D\x1b[1;3C\x1b[3;5~\x1b[A", {"e:75+4", "e:77+2", "e:83+4", "e:72+0"}},
      // rxvt's Ctrl+arrows.
      {"\x1bOd\x1bOc", {"e:75+4", "e:77+4"}},
      {"\x1b"
       "b\x1b\x7f",
       {"alt:b", "alt:\x7f"}},
      {"\xe4\xb8\xad\x1b\xc3\xa9", {"c:\xe4\xb8\xad", "alt-c:\xc3\xa9"}},
      {"\xe4\xb8x", {"c:\xe4\xb8", "b:x"}},
      {"\x1b[200~a\r\x1b[201~", {"paste", "b:a", "b:\r", "end-paste"}},
      {"\x1b[200;1~", {"e:0+0"}},
  };
  for (const auto& [input, keys] : cases) {
    EXPECT_EQ(keysOf(input), keys) << ::testing::PrintToString(input);
  }
}

// A terminal's replies (to a colour query, a status request) and other
// control strings are read to their end and never typed; the byte after an
// introducer only makes one when it comes with it.
TEST(KeyDecoder, DropsControlStringsWhole) {
  const std::pair<std::string, std::vector<std::string>> cases[] = {
      {"\x1b]11;rgb:0000/0000/0000\x07"
       "a",
       {"dropped", "b:a"}},
      {"\x1b]11;rgb:ffff/ffff/ffff\x1b\\a", {"dropped", "b:a"}},
      {"\x1bP1$r0m\x1b\\\x1b_Gi=1;OK\x1b\\\x1b^pm\x1b\\\x1bXsos\x1b\\b",
       {"dropped", "dropped", "dropped", "dropped", "b:b"}},
      // BEL ends only an OSC.
      {"\x1bPq\x07#\x1b\\c", {"dropped", "b:c"}},
      // Cut short by the next sequence, or by the end of what came.
      {"\x1b]0;title\x1b[Ax", {"dropped", "e:72+0", "b:x"}},
      {"\x1b]0;title|x", {"dropped", "b:x"}},
      // Alt with the introducer, typed alone.
      {"\x1b]|x", {"alt:]", "b:x"}},
      {"\x1bP|", {"alt:P"}},
  };
  for (const auto& [input, keys] : cases) {
    EXPECT_EQ(keysOf(input), keys) << ::testing::PrintToString(input);
  }
  // The pause waits for a key: a reply that comes meanwhile is not one.
  EXPECT_EQ(codesOf("\x1b]11;rgb:0/0/0\x07q"), (std::vector<int>{'q'}));
}

// A long reply costs no memory and is still one dropped string.
TEST(KeyDecoder, DropsALongControlStringWithoutKeepingIt) {
  const std::string reply = "\x1b]52;c;" + std::string(1 << 20, 'A') + "\x07z";
  EXPECT_EQ(keysOf(reply), (std::vector<std::string>{"dropped", "b:z"}));
}

TEST(KeyDecoder, GivesPasteMarksAsAnUnknownKeyToThePause) {
  EXPECT_EQ(codesOf("\x1b[200~x\x1b[201~"), (std::vector<int>{0xE0, 0, 'x', 0xE0, 0}));
}

}  // namespace
