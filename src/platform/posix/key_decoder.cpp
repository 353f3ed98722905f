#include "platform/posix/key_decoder.hpp"

namespace cmdcode::platform::keys {
namespace {

constexpr int kEscape = 0x1B;

constexpr ExtendedKey kUp{0xE0, 72};
constexpr ExtendedKey kDown{0xE0, 80};
constexpr ExtendedKey kLeft{0xE0, 75};
constexpr ExtendedKey kRight{0xE0, 77};
constexpr ExtendedKey kHome{0xE0, 71};
constexpr ExtendedKey kEnd{0xE0, 79};
constexpr ExtendedKey kPageUp{0xE0, 73};
constexpr ExtendedKey kPageDown{0xE0, 81};
constexpr ExtendedKey kInsert{0xE0, 82};
constexpr ExtendedKey kDelete{0xE0, 83};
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
    if (entry.letter == letter) return entry.key;
  }
  return kUnknown;
}

ExtendedKey numberedKey(int number) {
  for (const NumberedKey& entry : kNumberedKeys) {
    if (entry.number == number) return entry.key;
  }
  return kUnknown;
}

}  // namespace

int KeyDecoder::takePendingCode() {
  const int code = pendingCode_;
  pendingCode_ = kNoKey;
  return code;
}

int KeyDecoder::decode(ByteSource& source) {
  source_ = &source;
  const int byte = nextByte(-1);
  if (byte == kEscape) return escapeKey();
  if (byte >= 0xC0) return characterKey(byte);
  return byte;
}

int KeyDecoder::nextByte(int timeoutMs) {
  if (pendingByte_ != kNoKey) {
    const int byte = pendingByte_;
    pendingByte_ = kNoKey;
    return byte;
  }
  return source_->next(timeoutMs);
}

int KeyDecoder::give(ExtendedKey key) {
  pendingCode_ = key.code;
  return key.lead;
}

int KeyDecoder::escapeKey() {
  const int byte = followingByte();
  if (byte == kNoKey) return kEscape;
  if (byte == '[') return controlSequenceKey();
  if (byte == 'O') {
    const int letter = followingByte();
    if (letter == kNoKey) return 'O';  // Alt+O
    return give(letterKey(letter));
  }
  if (byte == kEscape) {  // Esc twice: two keys
    pendingByte_ = byte;
    return kEscape;
  }
  return characterKey(byte);
}

// After ESC [: parameter and intermediate bytes, then one final byte.
int KeyDecoder::controlSequenceKey() {
  int byte = followingByte();
  if (byte == kNoKey) return '[';  // Alt+[
  ExtendedKey key = kUnknown;
  if (byte == '[') {  // the Linux console's F1-F5: ESC [ [ A to E
    const int letter = followingByte();
    if (letter >= 'A' && letter <= 'E') key = functionKey(letter - 'A' + 1);
    return give(key);
  }
  int number = 0;
  bool inFirstParameter = true;
  for (; byte >= 0x20 && byte <= 0x3F; byte = followingByte()) {
    if (byte >= '0' && byte <= '9' && inFirstParameter && number < 1000) {
      number = number * 10 + (byte - '0');
    } else {
      inFirstParameter = false;
    }
  }
  if (byte == '~') {
    key = numberedKey(number);
  } else if (byte == 'Z') {
    key = kBackTab;
  } else if (byte >= 0x40 && byte <= 0x7E) {
    key = letterKey(byte);
  } else if (byte != kNoKey) {
    // Cut short by a byte that belongs to the next key.
    pendingByte_ = byte;
  }
  return give(key);
}

// A character of several UTF-8 bytes: the rest of them are skipped.
int KeyDecoder::characterKey(int lead) {
  const int expected = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
  for (int i = 0; i < expected; ++i) {
    const int byte = followingByte();
    if (byte == kNoKey) break;
    if ((byte & 0xC0) != 0x80) {
      pendingByte_ = byte;
      break;
    }
  }
  return lead;
}

}  // namespace cmdcode::platform::keys
