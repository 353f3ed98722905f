#include "platform/win32/console_keys.hpp"

namespace cmdcode::platform {
namespace {

using keys::ExtendedKey;
using keys::Key;
using keys::KeyKind;

constexpr DWORD kControlState = LEFT_CTRL_PRESSED | RIGHT_CTRL_PRESSED;
constexpr DWORD kAltState = LEFT_ALT_PRESSED | RIGHT_ALT_PRESSED;

constexpr int kEscape = 0x1B;
constexpr wchar_t kDelete = 0x7F;
constexpr wchar_t kControlZ = 0x1A;
constexpr wchar_t kControlBackslash = 0x1C;
constexpr wchar_t kReplacement = 0xFFFD;
constexpr int kControlUnderscore = 0x1F;

// The keys without a character, by virtual key, with the codes a console's
// extended keys have (the key decoder gives terminals' keys the same).
struct NamedKey {
  WORD virtualKey;
  ExtendedKey key;
};
constexpr ExtendedKey functionKey(int number) {
  return number <= 10 ? ExtendedKey{0x00, 58 + number} : ExtendedKey{0xE0, 122 + number};
}
constexpr NamedKey kNamedKeys[] = {
    {VK_UP, {0xE0, keys::scan::kUp}},
    {VK_DOWN, {0xE0, keys::scan::kDown}},
    {VK_LEFT, {0xE0, keys::scan::kLeft}},
    {VK_RIGHT, {0xE0, keys::scan::kRight}},
    {VK_HOME, {0xE0, keys::scan::kHome}},
    {VK_END, {0xE0, keys::scan::kEnd}},
    {VK_PRIOR, {0xE0, keys::scan::kPageUp}},
    {VK_NEXT, {0xE0, keys::scan::kPageDown}},
    {VK_INSERT, {0xE0, keys::scan::kInsert}},
    {VK_DELETE, {0xE0, keys::scan::kDelete}},
    {VK_F1, functionKey(1)},
    {VK_F2, functionKey(2)},
    {VK_F3, functionKey(3)},
    {VK_F4, functionKey(4)},
    {VK_F5, functionKey(5)},
    {VK_F6, functionKey(6)},
    {VK_F7, functionKey(7)},
    {VK_F8, functionKey(8)},
    {VK_F9, functionKey(9)},
    {VK_F10, functionKey(10)},
    {VK_F11, functionKey(11)},
    {VK_F12, functionKey(12)},
};
constexpr ExtendedKey kBackTab{0x00, 15};  // Shift+Tab, as a console gives it

bool isHighSurrogate(wchar_t unit) { return unit >= 0xD800 && unit < 0xDC00; }
bool isLowSurrogate(wchar_t unit) { return unit >= 0xDC00 && unit < 0xE000; }

int modifiersOf(DWORD state) {
  int modifiers = 0;
  if ((state & SHIFT_PRESSED) != 0) {
    modifiers |= keys::modifier::kShift;
  }
  if ((state & kAltState) != 0) {
    modifiers |= keys::modifier::kAlt;
  }
  if ((state & kControlState) != 0) {
    modifiers |= keys::modifier::kControl;
  }
  return modifiers;
}

bool namedKey(const KEY_EVENT_RECORD& event, Key& key) {
  if (event.wVirtualKeyCode == VK_TAB && (event.dwControlKeyState & SHIFT_PRESSED) != 0) {
    key.kind = KeyKind::extended;
    key.extended = kBackTab;
    return true;
  }
  for (const NamedKey& named : kNamedKeys) {
    if (named.virtualKey == event.wVirtualKeyCode) {
      key.kind = KeyKind::extended;
      key.extended = named.key;
      key.modifiers = modifiersOf(event.dwControlKeyState);
      return true;
    }
  }
  return false;
}

// The UTF-8 bytes of `units` (one UTF-16 unit, or a surrogate pair) as one
// key: a byte for ASCII, else a character.
Key characterKey(const wchar_t* units, int count, bool alt) {
  Key key;
  key.alt = alt;
  char bytes[4];
  const int length =
      WideCharToMultiByte(CP_UTF8, 0, units, count, bytes, sizeof bytes, nullptr, nullptr);
  if (length == 1) {
    key.kind = KeyKind::byte;
    key.byte = static_cast<unsigned char>(bytes[0]);
    return key;
  }
  key.kind = KeyKind::character;
  for (int i = 0; i < length && i < 4; ++i) {
    key.text[i] = static_cast<unsigned char>(bytes[i]);
  }
  key.length = length;
  return key;
}

// Ctrl+Z and Ctrl+\ are characters of a console's line, as its own line
// reads keep them (a line of Ctrl+Z alone is the end of the input), not the
// keys that stop or quit a program at a terminal: given as text, which the
// editor takes as it is.
Key literalControl(wchar_t control) {
  Key key;
  key.kind = KeyKind::character;
  key.text[0] = static_cast<unsigned char>(control);
  key.length = 1;
  return key;
}

// Terminals send Ctrl+/ and Ctrl+7 as Ctrl+_ (the editor's undo); a console
// gives them with no character, and Ctrl+_ itself (Ctrl+-) as that byte.
bool undoKey(const KEY_EVENT_RECORD& event, Key& key) {
  const DWORD state = event.dwControlKeyState;
  if (event.uChar.UnicodeChar != 0 || (state & kControlState) == 0 || (state & kAltState) != 0 ||
      (event.wVirtualKeyCode != VK_OEM_2 && event.wVirtualKeyCode != '7')) {
    return false;
  }
  key.kind = KeyKind::byte;
  key.byte = kControlUnderscore;
  return true;
}

}  // namespace

bool KeyEventTranslator::translate(const KEY_EVENT_RECORD& event, Key& key) {
  key = Key{};
  const wchar_t unit = event.uChar.UnicodeChar;
  const DWORD state = event.dwControlKeyState;
  // A character typed as Alt and its code on the keypad comes when Alt is
  // released; every other key comes when it is pressed.
  const bool altReleased = event.wVirtualKeyCode == VK_MENU && unit != 0;
  if (event.bKeyDown == FALSE && !altReleased) {
    return false;
  }
  // Wine gives Esc without its character.
  if (unit == 0 && event.wVirtualKeyCode == VK_ESCAPE) {
    key.kind = KeyKind::byte;
    key.byte = kEscape;
    return true;
  }
  if (undoKey(event, key)) {
    return true;
  }
  if (unit == 0 || event.wVirtualKeyCode == VK_TAB) {
    if (namedKey(event, key)) {
      return true;
    }
    if (unit == 0) {
      return false;
    }
  }
  if (isHighSurrogate(unit)) {
    highSurrogate_ = unit;
    return false;
  }
  const wchar_t high = highSurrogate_;
  highSurrogate_ = 0;
  // Ctrl with Alt and a printable character is AltGr, which types
  // characters; Alt alone with a character is the Alt of Alt+B. (Wine gives
  // Alt+Backspace as Ctrl+Alt with DEL.)
  const bool printable = unit >= 0x20 && unit != kDelete;
  const bool alt =
      !altReleased && (state & kAltState) != 0 && ((state & kControlState) == 0 || !printable);
  if (isLowSurrogate(unit)) {
    // Half a pair on its own stands for a character that was lost.
    const wchar_t pair[2] = {high, unit};
    key = high != 0 ? characterKey(pair, 2, alt) : characterKey(&kReplacement, 1, alt);
    return true;
  }
  if (unit == kControlZ || unit == kControlBackslash) {
    key = literalControl(unit);
    return true;
  }
  key = characterKey(&unit, 1, alt);
  return true;
}

}  // namespace cmdcode::platform
