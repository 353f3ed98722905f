// The line editor at a real console: its history's bound, and the drawing
// done with the console's own functions where sequences are not carried out.
#include <string>

#include "platform/win32/console_screens.hpp"
#include "unit/win32/console_fixture.hpp"

namespace cmdcode::platform::testing {
namespace {

std::string readOnce(Handle input) {
  char buffer[256];
  const std::int32_t count = readLine(input, buffer, 255);
  return count == kEndOfInput ? "<end>" : std::string(buffer, static_cast<std::size_t>(count));
}

// The console's own history settings are missing under Wine 8, where
// calling them ended the program; the bound is the editor's.
TEST_F(Win32ConsoleTest, HistorySizeBoundsWhatUpRecalls) {
  constexpr WORD kUpScanCode = 0x48;
  setLineHistorySize(1);
  type("one\r");
  EXPECT_EQ(readOnce(input()), "one\r\n");
  type("two\r");
  EXPECT_EQ(readOnce(input()), "two\r\n");
  pressKey(VK_UP, kUpScanCode, 0);
  pressKey(VK_UP, kUpScanCode, 0);
  type("\r");
  EXPECT_EQ(readOnce(input()), "two\r\n");

  setLineHistorySize(0);
  pressKey(VK_UP, kUpScanCode, 0);
  type("\r");
  EXPECT_EQ(readOnce(input()), "\r\n");
  setLineHistorySize(50);
}

// The first `length` cells of the row.
std::wstring rowText(HANDLE output, SHORT row, int length) {
  std::wstring cells(static_cast<std::size_t>(length), L' ');
  DWORD read = 0;
  ReadConsoleOutputCharacterW(output, cells.data(), static_cast<DWORD>(length), COORD{0, row},
                              &read);
  return cells;
}

struct DrawingCase {
  const char* name;
  std::string bytes;
  std::wstring row;  // the first 8 cells of the row
  SHORT column;
};

class Win32ApiScreen : public Win32ConsoleTest,
                       public ::testing::WithParamInterface<DrawingCase> {};

TEST_P(Win32ApiScreen, CarriesOutTheEditorsSequences) {
  const HANDLE output = nativeOutput();
  const SHORT row = screenInfo().dwCursorPosition.Y;
  SetConsoleCursorPosition(output, COORD{0, row});
  ConsoleApiScreen screen(output);
  screen.write("\x1b[K");
  screen.write(GetParam().bytes);
  EXPECT_EQ(rowText(output, row, 8), GetParam().row);
  EXPECT_EQ(screenInfo().dwCursorPosition.X, GetParam().column);
  EXPECT_EQ(screenInfo().dwCursorPosition.Y, row);
  screen.write("\r\x1b[K\x1b[0m");
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, Win32ApiScreen,
    ::testing::Values(DrawingCase{"Text", "> abc", L"> abc   ", 5},
                      DrawingCase{"BackAndErase", "> abcdef\x1b[3D\x1b[K", L"> abc   ", 5},
                      DrawingCase{"BackPastTheStartStops", "ab\x1b[9D", L"ab      ", 0},
                      DrawingCase{"ForwardAndColumn", "abcdef\r\x1b[2C\x1b[4G", L"abcdef  ", 3},
                      DrawingCase{"EraseWholeRow", "abcdef\x1b[2D\x1b[2K", L"        ", 4},
                      DrawingCase{"UnknownSequencesDoNothing", "a\x1b[?2004hb\x1b[5n", L"ab      ",
                                  2},
                      DrawingCase{"NonAscii", "\xc3\xa9t\xc3\xa9", L"\u00e9t\u00e9     ", 3}),
    [](const auto& info) { return std::string(info.param.name); });

// A sequence cut between two writes is carried out once whole.
TEST_F(Win32ConsoleTest, ApiScreenJoinsASequenceCutBetweenWrites) {
  const HANDLE output = nativeOutput();
  const SHORT row = screenInfo().dwCursorPosition.Y;
  SetConsoleCursorPosition(output, COORD{0, row});
  ConsoleApiScreen screen(output);
  screen.write("\x1b[Kabc\x1b[");
  screen.write("2Dx");
  EXPECT_EQ(rowText(output, row, 4), L"axc ");
  EXPECT_EQ(screenInfo().dwCursorPosition.X, 2);
  screen.write("\r\x1b[K");
}

TEST_F(Win32ConsoleTest, ApiScreenColoursAsSgrAsksAndBack) {
  const HANDLE output = nativeOutput();
  const WORD before = screenInfo().wAttributes;
  ConsoleApiScreen screen(output);
  screen.write("\x1b[31;44m");
  EXPECT_EQ(screenInfo().wAttributes, FOREGROUND_RED | BACKGROUND_BLUE);
  screen.write("\x1b[92m");
  EXPECT_EQ(screenInfo().wAttributes, FOREGROUND_GREEN | FOREGROUND_INTENSITY | BACKGROUND_BLUE);
  screen.write("\x1b[0m");
  EXPECT_EQ(screenInfo().wAttributes, before);
}

// The looks of the line editor's words and hint: faint as dark grey, and the
// numbers of a colour the console has no attribute for read as nothing.
TEST_F(Win32ConsoleTest, ApiScreenTakesTheEditorsLooks) {
  const HANDLE output = nativeOutput();
  const WORD before = screenInfo().wAttributes;
  ConsoleApiScreen screen(output);
  screen.write("\x1b[0;2m");
  EXPECT_EQ(screenInfo().wAttributes, (before & 0xF0) | FOREGROUND_INTENSITY);
  screen.write("\x1b[0;38;2;32;44;1m");
  EXPECT_EQ(screenInfo().wAttributes, before);
  screen.write("\x1b[0;38;5;31;1m");
  EXPECT_EQ(screenInfo().wAttributes, before | FOREGROUND_INTENSITY);
  screen.write("\x1b[0m");
  EXPECT_EQ(screenInfo().wAttributes, before);
}

}  // namespace
}  // namespace cmdcode::platform::testing
