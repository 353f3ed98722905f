/*
 * Converts between the library's UTF-8 and the console's UTF-16 cells. Text to show is widened in
 * one pass and handed to WriteConsoleW until all of it has gone. Text left of the cursor is read
 * from the cells and narrowed back to UTF-8.
 */
#include "platform/win32/console_text.hpp"

#include <vector>

namespace cmdcode::platform {

bool writeUtf8(HANDLE output, std::string_view text) {
  if (text.empty()) {
    return true;
  }
  const int bytes = static_cast<int>(text.size());
  // The first call only measures: with no output buffer it gives the number of UTF-16 units the
  // text needs, and the second call fills exactly that many.
  const int units = MultiByteToWideChar(CP_UTF8, 0, text.data(), bytes, nullptr, 0);
  std::vector<wchar_t> wide(static_cast<std::size_t>(units));
  MultiByteToWideChar(CP_UTF8, 0, text.data(), bytes, wide.data(), units);
  const wchar_t* at = wide.data();
  auto left = static_cast<DWORD>(units);
  // WriteConsoleW may take fewer units than asked, so the loop goes on from where it stopped; a
  // write of zero ends it as a failure rather than looping without end.
  while (left > 0) {
    DWORD written = 0;
    if (WriteConsoleW(output, at, left, &written, nullptr) == FALSE || written == 0) {
      return false;
    }
    at += written;
    left -= written;
  }
  return true;
}

std::string textBeforeCursor(HANDLE output) {
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (GetConsoleScreenBufferInfo(output, &info) == FALSE || info.dwCursorPosition.X <= 0) {
    return {};
  }
  // With the cursor at column 5, cells 0 to 4 of its row are read, starting at rowStart; `read`
  // may come back smaller, and only that many are narrowed.
  std::vector<wchar_t> cells(static_cast<std::size_t>(info.dwCursorPosition.X));
  DWORD read = 0;
  const COORD rowStart{0, info.dwCursorPosition.Y};
  if (ReadConsoleOutputCharacterW(output, cells.data(), static_cast<DWORD>(cells.size()), rowStart,
                                  &read) == FALSE) {
    return {};
  }
  const int units = static_cast<int>(read);
  const int bytes =
      WideCharToMultiByte(CP_UTF8, 0, cells.data(), units, nullptr, 0, nullptr, nullptr);
  std::string text(static_cast<std::size_t>(bytes), '\0');
  WideCharToMultiByte(CP_UTF8, 0, cells.data(), units, text.data(), bytes, nullptr, nullptr);
  return text;
}

}  // namespace cmdcode::platform
