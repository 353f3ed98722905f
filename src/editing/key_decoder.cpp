#include "editing/key_decoder.hpp"

#include <iterator>

#include "text/utf8.hpp"

namespace cmdcode::keys {
namespace {

constexpr int kEscape = 0x1B;
constexpr int kBell = 0x07;

// What follows ESC to begin a control string, which runs to ST (ESC \\)
// or, for OSC, BEL: OSC (]), DCS (P), APC (_), PM (^) and SOS (X).
bool startsControlString(int byte) {
  return byte == ']' || byte == 'P' || byte == '_' || byte == '^' || byte == 'X';
}

constexpr ExtendedKey kUp{0xE0, scan::kUp};
constexpr ExtendedKey kDown{0xE0, scan::kDown};
constexpr ExtendedKey kLeft{0xE0, scan::kLeft};
constexpr ExtendedKey kRight{0xE0, scan::kRight};
constexpr ExtendedKey kHome{0xE0, scan::kHome};
constexpr ExtendedKey kEnd{0xE0, scan::kEnd};
constexpr ExtendedKey kPageUp{0xE0, scan::kPageUp};
constexpr ExtendedKey kPageDown{0xE0, scan::kPageDown};
constexpr ExtendedKey kInsert{0xE0, scan::kInsert};
constexpr ExtendedKey kDelete{0xE0, scan::kDelete};
constexpr ExtendedKey kUnknown{0xE0, 0};
constexpr ExtendedKey kBackTab{0x00, 15};  // Shift+Tab
constexpr ExtendedKey functionKey(int number) {
  return number <= 10 ? ExtendedKey{0x00, 58 + number} : ExtendedKey{0xE0, 122 + number};
}

// Keys named by a sequence's last byte: CSI x or SS3 x, with or without
// modifier parameters.
struct LetterKey {
  char letter;
  ExtendedKey key;
};
constexpr LetterKey kLetterKeys[] = {
    {'A', kUp},
    {'B', kDown},
    {'C', kRight},
    {'D', kLeft},
    {'H', kHome},
    {'F', kEnd},
    {'P', functionKey(1)},
    {'Q', functionKey(2)},
    {'R', functionKey(3)},
    {'S', functionKey(4)},
};

// Keys named by the number of CSI n ~ (VT220 style, as xterm, the Linux
// console and rxvt send them).
struct NumberedKey {
  int number;
  ExtendedKey key;
};
constexpr NumberedKey kNumberedKeys[] = {
    {1, kHome},
    {2, kInsert},
    {3, kDelete},
    {4, kEnd},
    {5, kPageUp},
    {6, kPageDown},
    {7, kHome},
    {8, kEnd},
    {11, functionKey(1)},
    {12, functionKey(2)},
    {13, functionKey(3)},
    {14, functionKey(4)},
    {15, functionKey(5)},
    {17, functionKey(6)},
    {18, functionKey(7)},
    {19, functionKey(8)},
    {20, functionKey(9)},
    {21, functionKey(10)},
    {23, functionKey(11)},
    {24, functionKey(12)},
};

ExtendedKey letterKey(int letter) {
  for (const LetterKey& entry : kLetterKeys) {
    if (entry.letter == letter) {
      return entry.key;
    }
  }
  return kUnknown;
}

ExtendedKey numberedKey(int number) {
  for (const NumberedKey& entry : kNumberedKeys) {
    if (entry.number == number) {
      return entry.key;
    }
  }
  return kUnknown;
}

Key byteKey(int byte, bool alt) {
  Key key;
  key.kind = KeyKind::byte;
  key.byte = byte;
  key.alt = alt;
  return key;
}

Key extendedKey(ExtendedKey extended, int modifiers) {
  Key key;
  key.kind = KeyKind::extended;
  key.extended = extended;
  key.modifiers = modifiers;
  return key;
}

Key kindOnly(KeyKind kind) {
  Key key;
  key.kind = kind;
  return key;
}

}  // namespace

int KeyDecoder::takePendingCode() {
  const int code = pendingCode_;
  pendingCode_ = kNoKey;
  return code;
}

int KeyDecoder::decode(ByteSource& source) {
  Key key = next(source);
  while (key.kind == KeyKind::dropped) {
    key = next(source);
  }
  switch (key.kind) {
    case KeyKind::end:
      return kNoKey;
    case KeyKind::byte:
      return key.byte;
    case KeyKind::character:
      return key.text[0];
    case KeyKind::extended:
      return give(key.extended);
    case KeyKind::pasteStart:
    case KeyKind::pasteEnd:
    case KeyKind::dropped:
      break;
  }
  // The pause never asks for pastes to be marked: one that comes all the
  // same is a key nobody knows.
  return give(kUnknown);
}

Key KeyDecoder::next(ByteSource& source) {
  source_ = &source;
  const int byte = nextByte(-1);
  if (byte == kNoKey) {
    return {};
  }
  if (byte == kEscape) {
    return escapeKey();
  }
  if (byte >= 0xC0) {
    return characterKey(byte, false);
  }
  return byteKey(byte, false);
}

int KeyDecoder::nextByte(int timeoutMs) {
  if (heldCount_ > 0) {
    return held_[--heldCount_];
  }
  return source_->next(timeoutMs);
}

std::string KeyDecoder::takeHeld() {
  std::string bytes;
  while (heldCount_ > 0) {
    bytes += static_cast<char>(held_[--heldCount_]);
  }
  return bytes;
}

void KeyDecoder::putBack(int byte) {
  if (heldCount_ < static_cast<int>(std::size(held_))) {
    held_[heldCount_++] = byte;
  }
}

int KeyDecoder::give(ExtendedKey key) {
  pendingCode_ = key.code;
  return key.lead;
}

Key KeyDecoder::escapeKey() {
  const int byte = followingByte();
  if (byte == kNoKey) {
    return byteKey(kEscape, false);
  }
  if (byte == '[') {
    return controlSequenceKey();
  }
  if (byte == 'O') {
    const int letter = followingByte();
    if (letter == kNoKey) {
      return byteKey('O', true);
    }
    // rxvt sends Ctrl with the arrows as ESC O and a small letter.
    if (letter >= 'a' && letter <= 'd') {
      return extendedKey(letterKey(letter - 'a' + 'A'), modifier::kControl);
    }
    return extendedKey(letterKey(letter), 0);
  }
  if (startsControlString(byte)) {
    return controlString(byte);
  }
  if (byte == kEscape) {  // Esc twice: two keys
    putBack(byte);
    return byteKey(kEscape, false);
  }
  if (byte >= 0xC0) {
    return characterKey(byte, true);
  }
  return byteKey(byte, true);
}

// After ESC [: parameter and intermediate bytes, then one final byte. The
// first parameter numbers a key (CSI n ~), the second tells the modifiers.
Key KeyDecoder::controlSequenceKey() {
  int byte = followingByte();
  if (byte == kNoKey) {
    return byteKey('[', true);
  }
  if (byte == '[') {  // the Linux console's F1-F5: ESC [ [ A to E
    const int letter = followingByte();
    if (letter >= 'A' && letter <= 'E') {
      return extendedKey(functionKey(letter - 'A' + 1), 0);
    }
    return extendedKey(kUnknown, 0);
  }
  int parameters[2] = {0, 0};
  int index = 0;
  bool plain = true;  // digits and semicolons only
  for (; byte >= 0x20 && byte <= 0x3F; byte = followingByte()) {
    if (byte >= '0' && byte <= '9') {
      if (index < 2 && parameters[index] < 1000) {
        parameters[index] = parameters[index] * 10 + (byte - '0');
      }
    } else if (byte == ';') {
      ++index;
    } else {
      plain = false;
    }
  }
  const int modifiers =
      plain && index >= 1 && parameters[1] >= 2 && parameters[1] <= 16 ? parameters[1] - 1 : 0;
  if (byte == '~') {
    if (plain && index == 0 && parameters[0] == 200) {
      return kindOnly(KeyKind::pasteStart);
    }
    if (plain && index == 0 && parameters[0] == 201) {
      return kindOnly(KeyKind::pasteEnd);
    }
    return extendedKey(plain ? numberedKey(parameters[0]) : kUnknown, modifiers);
  }
  if (byte == 'Z') {
    return extendedKey(kBackTab, 0);
  }
  if (byte >= 0x40 && byte <= 0x7E) {
    return extendedKey(letterKey(byte), modifiers);
  }
  // Cut short by a pause, or by a byte that belongs to the next key.
  if (byte != kNoKey) {
    putBack(byte);
  }
  return extendedKey(kUnknown, 0);
}

// After ESC and the string's introducer. The string comes from the
// terminal at once; an introducer that nothing follows within the gap was
// typed, with Alt. Nothing of the string is kept, so however long it is it
// costs no memory; it ends at its terminator, or where the bytes stop.
Key KeyDecoder::controlString(int introducer) {
  int byte = followingByte();
  if (byte == kNoKey) {
    return byteKey(introducer, true);
  }
  for (; byte != kNoKey; byte = followingByte()) {
    if (byte == kBell && introducer == ']') {
      break;
    }
    if (byte == kEscape) {
      const int after = followingByte();
      if (after != '\\' && after != kNoKey) {
        // The string was cut short: ESC begins the next key.
        putBack(after);
        putBack(kEscape);
      }
      break;
    }
  }
  return kindOnly(KeyKind::dropped);
}

// A character of several UTF-8 bytes, kept whole: as many as its lead
// announces, well formed or not, which is for the editor to judge when it
// reads the line.
Key KeyDecoder::characterKey(int lead, bool alt) {
  Key key;
  key.kind = KeyKind::character;
  key.alt = alt;
  key.text[key.length++] = static_cast<unsigned char>(lead);
  const int length = chars::announcedLength(static_cast<unsigned char>(lead));
  while (key.length < length) {
    const int byte = followingByte();
    if (byte == kNoKey) {
      break;
    }
    if (!chars::isContinuation(static_cast<unsigned char>(byte))) {
      putBack(byte);
      break;
    }
    key.text[key.length++] = static_cast<unsigned char>(byte);
  }
  return key;
}

}  // namespace cmdcode::keys
