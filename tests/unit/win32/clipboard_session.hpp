// The system clipboard, which the Windows tests share one at a time (the
// suite runs them so); emptied afterwards.
#pragma once

#include <string>

#include "platform/win32/native.hpp"

class ClipboardSession {
 public:
  ClipboardSession() = default;
  ~ClipboardSession() {
    if (OpenClipboard(nullptr)) {
      EmptyClipboard();
      CloseClipboard();
    }
  }
  ClipboardSession(const ClipboardSession&) = delete;
  ClipboardSession& operator=(const ClipboardSession&) = delete;

  bool ready() const { return true; }
};

// The clipboard's text in `format` (CF_TEXT with char, CF_UNICODETEXT with
// wchar_t) as another program reads it, up to its terminator; empty when
// there is none.
template <typename Char>
std::basic_string<Char> foreignClipboardText(UINT format) {
  std::basic_string<Char> text;
  if (OpenClipboard(nullptr) == 0) {
    return text;
  }
  const HANDLE block = GetClipboardData(format);
  if (block != nullptr) {
    text = static_cast<const Char*>(GlobalLock(block));
    GlobalUnlock(block);
  }
  CloseClipboard();
  return text;
}
