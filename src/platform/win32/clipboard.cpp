// The Windows clipboard's CF_TEXT format. A global memory block handed over
// with SetClipboardData belongs to the clipboard from then on; one that was
// never accepted is still ours to free.
#include <cstring>
#include <mutex>
#include <thread>

#include "platform/platform.hpp"
#include "platform/win32/native.hpp"

namespace cmdcode::platform {
namespace {

// Movable, zero-filled and shareable with other processes, as the clipboard
// has always expected of its memory.
constexpr UINT kClipboardBlockFlags = GMEM_MOVEABLE | GMEM_ZEROINIT | GMEM_DDESHARE;

// Opened without a window, the clipboard is the process's: the system does
// not keep two of its threads apart (under Wine a second thread's open
// succeeds, and its close closes the first one's). The thread that opened it
// is kept here, and only that thread uses it or closes it.
std::mutex holderMutex;
std::thread::id holder;  // guarded by holderMutex; no thread when default

bool heldByThisThread() {
  const std::lock_guard guard(holderMutex);
  return holder == std::this_thread::get_id();
}

}  // namespace

bool clipboardHasText() { return IsClipboardFormatAvailable(CF_TEXT) != 0; }

// No window owns the clipboard on the library's behalf. A thread that holds
// it already holds it still.
bool openClipboard() {
  const std::lock_guard guard(holderMutex);
  const std::thread::id self = std::this_thread::get_id();
  if (holder == self) {
    return true;
  }
  if (holder != std::thread::id() || OpenClipboard(nullptr) == 0) {
    return false;
  }
  holder = self;
  return true;
}

// Closed under the lock, so that no other thread opens it in between.
void closeClipboard() {
  const std::lock_guard guard(holderMutex);
  if (holder == std::this_thread::get_id()) {
    CloseClipboard();
    holder = std::thread::id();
  }
}

void emptyClipboard() {
  if (heldByThisThread()) {
    EmptyClipboard();
  }
}

bool putClipboardText(const char* bytes, std::int32_t length) {
  if (!heldByThisThread() || length < 0 || (bytes == nullptr && length > 0)) {
    return false;
  }
  const auto size = static_cast<SIZE_T>(length);
  const HGLOBAL block = GlobalAlloc(kClipboardBlockFlags, size + 1);
  if (block == nullptr) {
    return false;
  }
  auto* text = static_cast<char*>(GlobalLock(block));
  if (text == nullptr) {
    GlobalFree(block);
    return false;
  }
  if (size > 0) {
    std::memcpy(text, bytes, size);
  }
  text[size] = '\0';
  GlobalUnlock(block);
  // A refused hand-over leaves the block with us, and nobody else would ever
  // free it; the caller hears that the clipboard did not get the text.
  if (SetClipboardData(CF_TEXT, block) == nullptr) {
    GlobalFree(block);
    return false;
  }
  return true;
}

bool readClipboardText(std::string& text) {
  if (!heldByThisThread()) {
    return false;
  }
  const HANDLE block = GetClipboardData(CF_TEXT);
  if (block == nullptr) {
    return false;
  }
  const auto* data = static_cast<const char*>(GlobalLock(block));
  if (data == nullptr) {
    return false;
  }
  // The block's size bounds the text, so a block that another program left
  // without a terminator is not read past its end.
  const SIZE_T size = GlobalSize(block);
  const void* terminator = std::memchr(data, '\0', size);
  text.assign(data, terminator != nullptr ? static_cast<const char*>(terminator) : data + size);
  GlobalUnlock(block);
  return true;
}

bool describeClipboard(std::string& description, std::string& notice) {
  description = "the Windows clipboard";
  notice.clear();
  return true;
}

// The one failure that is not the system's own: another program holding
// the clipboard open.
std::string clipboardFailure() { return "it could not be opened: another program may hold it"; }

}  // namespace cmdcode::platform
