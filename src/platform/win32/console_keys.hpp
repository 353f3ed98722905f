// The console's key events as the line editor's keys: the same keys a
// terminal's bytes give through the key decoder, so that the editor acts on
// both alike. Internal to the library.
#pragma once

#include "editing/key_decoder.hpp"
#include "platform/win32/native.hpp"

namespace cmdcode::platform {

// Turns key events into keys, one event at a time. A character outside the
// Basic Multilingual Plane comes as two events, one for each UTF-16
// surrogate; the first is held until the second joins it.
class KeyEventTranslator {
 public:
  // The key `event` completes; false when it completes none (a key
  // released, Shift alone, the first half of a surrogate pair). A held
  // key's repeats are not counted here: the caller gives the key that many
  // times.
  bool translate(const KEY_EVENT_RECORD& event, keys::Key& key);

 private:
  wchar_t highSurrogate_ = 0;
};

}  // namespace cmdcode::platform
