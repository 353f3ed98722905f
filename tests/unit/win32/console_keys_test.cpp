// Key events as the console gives them (and as Wine gives them from a
// terminal), turned into the keys the line editor takes.
#include "platform/win32/console_keys.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace cmdcode::platform {
namespace {

using keys::Key;
using keys::KeyKind;

struct Event {
  WORD virtualKey;
  wchar_t unit;
  DWORD state = 0;
  bool down = true;
};

KEY_EVENT_RECORD record(const Event& event) {
  KEY_EVENT_RECORD key{};
  key.bKeyDown = event.down ? TRUE : FALSE;
  key.wRepeatCount = 1;
  key.wVirtualKeyCode = event.virtualKey;
  key.uChar.UnicodeChar = event.unit;
  key.dwControlKeyState = event.state;
  return key;
}

// A key as text, so that a table can say what is expected: "byte 0x62
// alt", "char c3a9", "ext e0:75 mod 4".
std::string describe(const Key& key) {
  char text[40];
  switch (key.kind) {
    case KeyKind::byte:
      std::snprintf(text, sizeof text, "byte 0x%02x%s", key.byte, key.alt ? " alt" : "");
      return text;
    case KeyKind::character: {
      std::string bytes = "char ";
      for (int i = 0; i < key.length; ++i) {
        std::snprintf(text, sizeof text, "%02x", key.text[i]);
        bytes += text;
      }
      return bytes + (key.alt ? " alt" : "");
    }
    case KeyKind::extended:
      std::snprintf(text, sizeof text, "ext %02x:%d mod %d", key.extended.lead, key.extended.code,
                    key.modifiers);
      return text;
    default:
      return "other";
  }
}

struct TranslationCase {
  const char* name;
  std::vector<Event> events;
  std::vector<std::string> keys;  // one for each key completed, in order
};

class KeyEventTranslation : public ::testing::TestWithParam<TranslationCase> {};

TEST_P(KeyEventTranslation, GivesTheEditorsKeys) {
  KeyEventTranslator translator;
  std::vector<std::string> keys;
  for (const Event& event : GetParam().events) {
    Key key;
    if (translator.translate(record(event), key)) {
      keys.push_back(describe(key));
    }
  }
  EXPECT_EQ(keys, GetParam().keys);
}

constexpr DWORD kCtrl = LEFT_CTRL_PRESSED;
constexpr DWORD kAlt = LEFT_ALT_PRESSED;
constexpr DWORD kAltGr = RIGHT_ALT_PRESSED | LEFT_CTRL_PRESSED;

INSTANTIATE_TEST_SUITE_P(
    Keys, KeyEventTranslation,
    ::testing::Values(
        TranslationCase{"Letter", {{'A', L'a'}, {'A', L'a', 0, false}}, {"byte 0x61"}},
        TranslationCase{"ModifierAloneIsNoKey", {{VK_SHIFT, 0, SHIFT_PRESSED}}, {}},
        TranslationCase{"Enter", {{VK_RETURN, L'\r'}}, {"byte 0x0d"}},
        TranslationCase{"Backspace", {{VK_BACK, L'\b'}}, {"byte 0x08"}},
        TranslationCase{"EscWithItsCharacter", {{VK_ESCAPE, 0x1b}}, {"byte 0x1b"}},
        TranslationCase{"EscWithoutItsCharacterAsWineGivesIt", {{VK_ESCAPE, 0}}, {"byte 0x1b"}},
        TranslationCase{
            "Arrows",
            {{VK_LEFT, 0}, {VK_RIGHT, 0}, {VK_UP, 0}, {VK_DOWN, 0}},
            {"ext e0:75 mod 0", "ext e0:77 mod 0", "ext e0:72 mod 0", "ext e0:80 mod 0"}},
        TranslationCase{
            "HomeEndInsertDelete",
            {{VK_HOME, 0}, {VK_END, 0}, {VK_INSERT, 0}, {VK_DELETE, 0}},
            {"ext e0:71 mod 0", "ext e0:79 mod 0", "ext e0:82 mod 0", "ext e0:83 mod 0"}},
        TranslationCase{
            "CtrlArrowsAndCtrlDelete",
            {{VK_LEFT, 0, kCtrl}, {VK_RIGHT, 0, RIGHT_CTRL_PRESSED}, {VK_DELETE, 0, kCtrl}},
            {"ext e0:75 mod 4", "ext e0:77 mod 4", "ext e0:83 mod 4"}},
        TranslationCase{"AltArrow", {{VK_LEFT, 0, kAlt}}, {"ext e0:75 mod 2"}},
        TranslationCase{
            "FunctionKeys",
            {{VK_F1, 0}, {VK_F8, 0}, {VK_F10, 0}, {VK_F12, 0}},
            {"ext 00:59 mod 0", "ext 00:66 mod 0", "ext 00:68 mod 0", "ext e0:134 mod 0"}},
        TranslationCase{"ShiftTabAndTab",
                        {{VK_TAB, L'\t', SHIFT_PRESSED}, {VK_TAB, L'\t'}},
                        {"ext 00:15 mod 0", "byte 0x09"}},
        TranslationCase{"ControlLetters",
                        {{'R', 0x12, kCtrl}, {'W', 0x17, kCtrl}, {'A', 0x01, kCtrl}},
                        {"byte 0x12", "byte 0x17", "byte 0x01"}},
        TranslationCase{"AltLetters",
                        {{'B', L'b', kAlt}, {'F', L'f', RIGHT_ALT_PRESSED}},
                        {"byte 0x62 alt", "byte 0x66 alt"}},
        TranslationCase{"AltBackspace", {{VK_BACK, L'\b', kAlt}}, {"byte 0x08 alt"}},
        // Wine gives Alt+Backspace from a terminal as Ctrl+Alt with DEL.
        TranslationCase{
            "AltBackspaceAsWineGivesIt", {{VK_BACK, 0x7f, kAlt | kCtrl}}, {"byte 0x7f alt"}},
        // AltGr is Ctrl+Alt: what it types is a character, not an Alt key.
        TranslationCase{"AltGrTypesCharacters",
                        {{'Q', L'@', kAltGr}, {'E', 0x20ac, kAltGr}},
                        {"byte 0x40", "char e282ac"}},
        TranslationCase{"NonAsciiAsUtf8", {{0, 0xe9}, {0, 0x4e2d}}, {"char c3a9", "char e4b8ad"}},
        TranslationCase{
            "SurrogatePairIsOneCharacter", {{0, 0xd83d}, {0, 0xde00}}, {"char f09f9880"}},
        TranslationCase{"LoneLowSurrogateIsReplaced", {{0, 0xde00}}, {"char efbfbd"}},
        TranslationCase{
            "HighSurrogateLostBeforeAnotherKey", {{0, 0xd83d}, {'A', L'a'}}, {"byte 0x61"}},
        // Typed with Alt and its code on the keypad: the character comes as
        // Alt is released.
        TranslationCase{"AltCodeOnRelease",
                        {{VK_MENU, 0, kAlt}, {VK_NUMPAD1, 0, kAlt}, {VK_MENU, 0xe9, 0, false}},
                        {"char c3a9"}},
        // readline's editing keys, as Wine gives them from tmux: Ctrl+_,
        // Ctrl+/ and Ctrl+7 all come as Ctrl+Shift+- with 0x1F.
        TranslationCase{"EditingKeysAsWineGivesThem",
                        {{VK_OEM_MINUS, 0x1f, kCtrl | SHIFT_PRESSED},
                         {'Y', 0x19, kCtrl},
                         {'T', 0x14, kCtrl},
                         {'V', 0x16, kCtrl},
                         {'Y', L'y', kAlt},
                         {'U', L'u', kAlt},
                         {'C', L'c', kAlt}},
                        {"byte 0x1f", "byte 0x19", "byte 0x14", "byte 0x16", "byte 0x79 alt",
                         "byte 0x75 alt", "byte 0x63 alt"}},
        TranslationCase{"UndoAsAConsoleGivesIt",
                        {{VK_OEM_2, 0, kCtrl}, {'7', 0, RIGHT_CTRL_PRESSED}, {'7', 0, kAlt}},
                        {"byte 0x1f", "byte 0x1f"}},
        // Characters of a console's line, not a terminal's signal keys.
        TranslationCase{"CtrlZAndCtrlBackslashAreText",
                        {{'Z', 0x1a, kCtrl}, {VK_OEM_5, 0x1c, kCtrl}},
                        {"char 1a", "char 1c"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace cmdcode::platform
