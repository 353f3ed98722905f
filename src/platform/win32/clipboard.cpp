// The Windows clipboard's text. The library's text is UTF-8 on every
// platform: it goes on the clipboard as CF_UNICODETEXT, which every Unicode
// program reads and from which Windows makes CF_TEXT for the older ones, and
// comes back from CF_UNICODETEXT (which Windows makes from the CF_TEXT of an
// older program) as UTF-8. Bytes that are no UTF-8 are put as CF_TEXT, in the
// ANSI code page, as they always were. A global memory block handed over
// with SetClipboardData belongs to the clipboard from then on; one that was
// never accepted is still ours to free.
#include <cstring>
#include <mutex>
#include <string_view>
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

// Windows offers CF_UNICODETEXT wherever there is CF_TEXT, and the other
// way round.
bool clipboardHasText() { return IsClipboardFormatAvailable(CF_UNICODETEXT) != 0; }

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

namespace {

// A zero-filled block of `size` bytes that `fill` writes through a lock, or
// null when the memory or the lock could not be had.
template <typename Fill>
HGLOBAL filledBlock(SIZE_T size, Fill fill) {
  const HGLOBAL block = GlobalAlloc(kClipboardBlockFlags, size);
  if (block == nullptr) {
    return nullptr;
  }
  void* data = GlobalLock(block);
  if (data == nullptr) {
    GlobalFree(block);
    return nullptr;
  }
  fill(data);
  GlobalUnlock(block);
  return block;
}

// The UTF-16 form of `text` with its terminator in a block, or null when
// `text` is no UTF-8 or the memory could not be had.
HGLOBAL unicodeBlock(std::string_view text) {
  if (text.empty()) {
    return filledBlock(sizeof(wchar_t), [](void*) {});
  }
  const int length = static_cast<int>(text.size());
  const int units =
      MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), length, nullptr, 0);
  if (units <= 0) {
    return nullptr;
  }
  return filledBlock((static_cast<SIZE_T>(units) + 1) * sizeof(wchar_t), [&](void* data) {
    MultiByteToWideChar(CP_UTF8, 0, text.data(), length, static_cast<wchar_t*>(data), units);
  });
}

// The bytes as they are, for the ANSI code page's CF_TEXT.
HGLOBAL byteBlock(std::string_view text) {
  return filledBlock(text.size() + 1, [&](void* data) {
    if (!text.empty()) {
      std::memcpy(data, text.data(), text.size());
    }
  });
}

}  // namespace

bool putClipboardText(const char* bytes, std::int32_t length) {
  if (!heldByThisThread() || length < 0 || (bytes == nullptr && length > 0)) {
    return false;
  }
  // The text ends at its first NUL, as the clipboard's own text does.
  std::string_view text(bytes, static_cast<std::size_t>(length));
  text = text.substr(0, text.find('\0'));
  UINT format = CF_UNICODETEXT;
  HGLOBAL block = unicodeBlock(text);
  if (block == nullptr && GetLastError() == ERROR_NO_UNICODE_TRANSLATION) {
    format = CF_TEXT;
    block = byteBlock(text);
  }
  if (block == nullptr) {
    return false;
  }
  // A refused hand-over leaves the block with us, and nobody else would ever
  // free it; the caller hears that the clipboard did not get the text.
  if (SetClipboardData(format, block) == nullptr) {
    GlobalFree(block);
    return false;
  }
  return true;
}

bool readClipboardText(std::string& text) {
  if (!heldByThisThread()) {
    return false;
  }
  const HANDLE block = GetClipboardData(CF_UNICODETEXT);
  if (block == nullptr) {
    return false;
  }
  const auto* data = static_cast<const wchar_t*>(GlobalLock(block));
  if (data == nullptr) {
    return false;
  }
  // The block's size bounds the text, so a block that another program left
  // without a terminator is not read past its end.
  const std::wstring_view units(data, GlobalSize(block) / sizeof(wchar_t));
  const std::wstring_view wide = units.substr(0, units.find(L'\0'));
  text.clear();
  if (!wide.empty()) {
    // A lone surrogate becomes U+FFFD, as UTF-8 has no form for it.
    const int length = static_cast<int>(wide.size());
    const int size =
        WideCharToMultiByte(CP_UTF8, 0, wide.data(), length, nullptr, 0, nullptr, nullptr);
    text.resize(static_cast<std::size_t>(size > 0 ? size : 0));
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), length, text.data(), size, nullptr, nullptr);
  }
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
