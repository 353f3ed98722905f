// The keys in what a terminal sends, as a console's key reader gives them,
// and in full for the line editor. Internal to the library.
//
// A terminal sends the keys that have no character as escape sequences; they
// come back as a console's extended keys: a lead code now (0 for F1-F10,
// 0xE0 for the others) and the key's scan code at the next call, which then
// reads nothing. Bytes that follow an ESC within a short gap belong to its
// sequence; an ESC alone is the Esc key. Sequences with modifiers (Ctrl+Up)
// give the key without them. A sequence that names no key known here is one
// extended key all the same, 0xE0 then 0, so that it ends one wait and no
// more. ESC followed by a character is that character typed with Alt, and
// gives the character. A character of several UTF-8 bytes is one key, whose
// code is its first byte. A control string (OSC, DCS, APC, PM, SOS: a
// terminal's reply to a question, say) is no key at all: it is read to its
// end and dropped, so that none of it is typed.
#pragma once

#include <string>

namespace cmdcode::keys {

inline constexpr int kNoKey = -1;

// The longest gap between the bytes of one sequence. A terminal sends them
// together, but a slow link (ssh over a busy network) may split them, and
// an arrow key cut in two would become Esc, which clears the line, and
// text. Half a second is what readline waits too; the cost is that Esc
// alone takes effect that much later.
inline constexpr int kSequenceGapMs = 500;

// Where the decoder takes the terminal's bytes from.
class ByteSource {
 public:
  // The next byte (0 to 255); kNoKey at the end of the input, on an error,
  // or when `timeoutMs`, unless it is negative, passes without one.
  virtual int next(int timeoutMs) = 0;

 protected:
  ~ByteSource() = default;
};

// A key without a character: a lead code, then a code of its own.
struct ExtendedKey {
  int lead;
  int code;
};

// The scan codes of the extended keys, as the console gives them.
namespace scan {
inline constexpr int kHome = 71;
inline constexpr int kUp = 72;
inline constexpr int kPageUp = 73;
inline constexpr int kLeft = 75;
inline constexpr int kRight = 77;
inline constexpr int kEnd = 79;
inline constexpr int kDown = 80;
inline constexpr int kPageDown = 81;
inline constexpr int kInsert = 82;
inline constexpr int kDelete = 83;
inline constexpr int kF8 = 66;  // with lead 0
}  // namespace scan

// The modifiers an xterm-style sequence reports (its parameter less one).
namespace modifier {
inline constexpr int kShift = 1;
inline constexpr int kAlt = 2;
inline constexpr int kControl = 4;
}  // namespace modifier

enum class KeyKind {
  end,         // the source has nothing more
  byte,        // one byte: a control, ASCII, or a byte that starts no character
  character,   // a character of several UTF-8 bytes (or the lead of a broken one)
  extended,    // a key without a character
  pasteStart,  // bracketed paste: what follows was pasted...
  pasteEnd,    // ...up to here
  dropped,     // a control string, read whole and dropped: no key
};

// One key with all that the terminal told of it.
struct Key {
  KeyKind kind = KeyKind::end;
  int byte = kNoKey;        // byte: the byte
  ExtendedKey extended{};   // extended: the console's codes
  int modifiers = 0;        // extended: modifier:: bits
  bool alt = false;         // byte, character: typed with Alt (after an ESC)
  unsigned char text[4]{};  // character: its bytes
  int length = 0;
};

class KeyDecoder {
 public:
  // The second code of the extended key given last, once; kNoKey when there
  // is none.
  int takePendingCode();

  // The code of the next key from `source`, waiting for its first byte
  // without a time limit; kNoKey when the source has nothing more. A byte
  // read past the end of a key is kept for the next call.
  int decode(ByteSource& source);

  // The next key in full, read as decode reads it.
  Key next(ByteSource& source);

  // True when a byte read past the last key waits here, so that the next
  // call needs nothing from the source to begin.
  bool holdsByte() const { return heldCount_ > 0; }

  // The bytes read past the last key, taken out, in the order they came.
  std::string takeHeld();

 private:
  int nextByte(int timeoutMs);
  // Keeps a byte read past a key for the next read; the last kept is read
  // first. Two at most: a control string cut short by the ESC of a sequence.
  void putBack(int byte);
  int followingByte() { return nextByte(kSequenceGapMs); }
  int give(ExtendedKey key);
  Key escapeKey();
  Key controlSequenceKey();
  Key controlString(int introducer);
  Key characterKey(int lead, bool alt);

  ByteSource* source_ = nullptr;
  int pendingCode_ = kNoKey;
  int held_[2]{};
  int heldCount_ = 0;
};

}  // namespace cmdcode::keys
