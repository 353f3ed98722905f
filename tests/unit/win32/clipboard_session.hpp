// The system clipboard, which the Windows tests share one at a time (the
// suite runs them so); emptied afterwards.
#pragma once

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
