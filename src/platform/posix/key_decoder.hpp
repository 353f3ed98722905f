// The keys in what a terminal sends, as a console's key reader gives them.
// Internal to the library.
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
// code is its first byte.
#pragma once

namespace cmdcode::platform::keys {

inline constexpr int kNoKey = -1;

// Bytes of one sequence arrive together; a person cannot type a key this
// soon after Esc, a slow remote link still delivers within it.
inline constexpr int kSequenceGapMs = 40;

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

class KeyDecoder {
 public:
  // The second code of the extended key given last, once; kNoKey when there
  // is none.
  int takePendingCode();

  // The code of the next key from `source`, waiting for its first byte
  // without a time limit; kNoKey when the source has nothing more. A byte
  // read past the end of a key is kept for the next call.
  int decode(ByteSource& source);

 private:
  int nextByte(int timeoutMs);
  int followingByte() { return nextByte(kSequenceGapMs); }
  int give(ExtendedKey key);
  int escapeKey();
  int controlSequenceKey();
  int characterKey(int lead);

  ByteSource* source_ = nullptr;
  int pendingCode_ = kNoKey;
  int pendingByte_ = kNoKey;
};

}  // namespace cmdcode::platform::keys
