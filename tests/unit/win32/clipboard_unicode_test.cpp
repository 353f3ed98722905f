// The library's UTF-8 text on the Windows clipboard is Unicode text: a
// Unicode program of our own (the raw CF_UNICODETEXT calls below, with a
// UTF-16 form made here from the code points, not by the library's
// conversion) reads what the library puts, and the library reads what it
// puts, 1 MiB of mixed scripts byte for byte each way.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "cmdcode/clipboard.hpp"
#include "platform/win32/native.hpp"
#include "unit/win32/clipboard_session.hpp"

namespace {

struct Forms {
  std::string utf8;
  std::wstring utf16;
};

void append(Forms& forms, char32_t point) {
  std::string& u8 = forms.utf8;
  if (point < 0x80) {
    u8 += static_cast<char>(point);
  } else if (point < 0x800) {
    u8 += static_cast<char>(0xC0 | (point >> 6));
    u8 += static_cast<char>(0x80 | (point & 0x3F));
  } else if (point < 0x10000) {
    u8 += static_cast<char>(0xE0 | (point >> 12));
    u8 += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
    u8 += static_cast<char>(0x80 | (point & 0x3F));
  } else {
    u8 += static_cast<char>(0xF0 | (point >> 18));
    u8 += static_cast<char>(0x80 | ((point >> 12) & 0x3F));
    u8 += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
    u8 += static_cast<char>(0x80 | (point & 0x3F));
  }
  if (point < 0x10000) {
    forms.utf16 += static_cast<wchar_t>(point);
  } else {
    forms.utf16 += static_cast<wchar_t>(0xD800 + ((point - 0x10000) >> 10));
    forms.utf16 += static_cast<wchar_t>(0xDC00 + ((point - 0x10000) & 0x3FF));
  }
}

// At least `bytes` of UTF-8: runs of Latin, Greek, Cyrillic, Arabic,
// Devanagari, CJK, Hangul and emoji (beyond U+FFFF), with spaces and line
// ends, the same every time.
Forms mixedScripts(std::size_t bytes) {
  struct Script {
    char32_t first;
    char32_t count;
  };
  const Script scripts[] = {{0x41, 26},    {0xE0, 30},    {0x391, 25},    {0x410, 64},
                            {0x627, 20},   {0x905, 40},   {0x4E00, 2000}, {0xAC00, 1000},
                            {0x1F600, 80}, {0x20000, 100}};
  Forms forms;
  std::uint32_t state = 12345;
  while (forms.utf8.size() < bytes) {
    state = state * 1103515245u + 12345u;
    const Script& script = scripts[(state >> 16) % std::size(scripts)];
    for (int i = 0; i < 7; ++i) {
      state = state * 1103515245u + 12345u;
      append(forms, script.first + (state >> 16) % script.count);
    }
    append(forms, (state & 0x100) != 0 ? U'\n' : U' ');
  }
  return forms;
}

TEST(Win32ClipboardUnicode, LibraryTextIsReadByAUnicodeProgram) {
  ClipboardSession session;
  const Forms text = mixedScripts(1 << 20);
  ASSERT_TRUE(cmdcode::clipboardSetText(text.utf8));
  const std::wstring read = foreignClipboardText<wchar_t>(CF_UNICODETEXT);
  EXPECT_TRUE(read == text.utf16) << "read " << read.size() << " units, put " << text.utf16.size();
}

TEST(Win32ClipboardUnicode, UnicodeProgramTextIsReadAsUtf8) {
  ClipboardSession session;
  const Forms text = mixedScripts(1 << 20);
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  const SIZE_T size = (text.utf16.size() + 1) * sizeof(wchar_t);
  const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
  ASSERT_NE(block, nullptr);
  std::memcpy(GlobalLock(block), text.utf16.c_str(), size);
  GlobalUnlock(block);
  EXPECT_NE(SetClipboardData(CF_UNICODETEXT, block), nullptr);
  CloseClipboard();
  std::string read;
  ASSERT_TRUE(cmdcode::clipboardGetText(read));
  EXPECT_TRUE(read == text.utf8) << "read " << read.size() << " bytes, put " << text.utf8.size();
}

// The text the issue was found with, and the empty text.
TEST(Win32ClipboardUnicode, ShortTextsBothWays) {
  ClipboardSession session;
  for (const char* utf8 : {"caf\xc3\xa9 \xe4\xb8\xad \xf0\x9f\x98\x80", ""}) {
    ASSERT_TRUE(cmdcode::clipboardSetText(std::string_view(utf8)));
    std::string read = "untouched";
    EXPECT_TRUE(cmdcode::clipboardGetText(read));
    EXPECT_EQ(read, utf8);
  }
}

}  // namespace
