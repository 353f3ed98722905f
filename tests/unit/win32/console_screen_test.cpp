// Screen control at a real console, checked against what the console itself
// reports afterwards.
#include <cstdio>
#include <cstring>
#include <string>

#include "unit/win32/console_fixture.hpp"

namespace cmdcode::platform::testing {
namespace {

// The folder of the running test program, where the helpers are built.
std::string programDirectory() {
  char path[MAX_PATH];
  const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) {
    return ".";
  }
  const std::string program(path, length);
  return program.substr(0, program.find_last_of("\\/"));
}

TEST_F(Win32ConsoleTest, CursorMovesWithinTheBufferOnly) {
  const COORD size = screenInfo().dwSize;
  ASSERT_TRUE(setCursorPosition(output(), 3, 2));
  EXPECT_EQ(screenInfo().dwCursorPosition.X, 3);
  EXPECT_EQ(screenInfo().dwCursorPosition.Y, 2);
  EXPECT_FALSE(setCursorPosition(output(), -1, 0));
  EXPECT_FALSE(setCursorPosition(output(), size.X, 0));
  EXPECT_FALSE(setCursorPosition(output(), 0, size.Y));
  EXPECT_EQ(screenInfo().dwCursorPosition.X, 3);
}

TEST_F(Win32ConsoleTest, AttributeIsTakenAsItIs) {
  const WORD previous = screenInfo().wAttributes;
  ASSERT_TRUE(setTextAttribute(output(), 0x1e));
  EXPECT_EQ(screenInfo().wAttributes, 0x1e);
  setTextAttribute(output(), previous);
}

// The attribute the console had before the process first changed it comes
// back, whatever was set since.
TEST_F(Win32ConsoleTest, ResetPutsBackTheAttributeOfBeforeTheFirstChange) {
  const WORD original = screenInfo().wAttributes;
  ASSERT_TRUE(setTextAttribute(output(), 0x1e));
  ASSERT_TRUE(setTextAttribute(output(), 0x4f));
  ASSERT_TRUE(resetTextAttribute(output()));
  EXPECT_EQ(screenInfo().wAttributes, original);
}

// A program that sets colours and ends by exit() leaves the console it
// shares with this one in the colours it found. Its output is the console
// itself, whatever this process's output is.
TEST_F(Win32ConsoleTest, AProgramThatEndsGivesBackTheColours) {
  const WORD before = screenInfo().wAttributes;
  char folder[MAX_PATH];
  char log[MAX_PATH];
  ASSERT_NE(GetTempPathA(sizeof folder, folder), 0u);
  ASSERT_NE(GetTempFileNameA(folder, "cc", 0, log), 0u);
  SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
  const HANDLE console =
      CreateFileA("CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                  &inherited, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(console, INVALID_HANDLE_VALUE);
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  startup.hStdOutput = console;
  startup.hStdError = console;
  // Appended piece by piece: GCC 12 takes a chain of + on a temporary for
  // overlapping copies (-Wrestrict).
  std::string command = "\"";
  command += programDirectory();
  command += "\\console_probe.exe\" \"";
  command += log;
  command += "\" attribute 0x4F write E exit 3";
  PROCESS_INFORMATION process{};
  const bool started = CreateProcessA(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                      nullptr, &startup, &process);
  CloseHandle(console);
  ASSERT_TRUE(started);
  WaitForSingleObject(process.hProcess, 30000);
  DWORD status = 0;
  GetExitCodeProcess(process.hProcess, &status);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  std::string logged;
  if (std::FILE* file = std::fopen(log, "r")) {
    char line[128];
    while (std::fgets(line, sizeof line, file) != nullptr) {
      logged += line;
    }
    std::fclose(file);
  }
  DeleteFileA(log);
  EXPECT_EQ(status, 3u);
  EXPECT_NE(logged.find("attribute 0x4F true"), std::string::npos) << logged;
  EXPECT_EQ(screenInfo().wAttributes, before);
}

TEST_F(Win32ConsoleTest, WindowTakesAnAbsoluteRectangle) {
  const SMALL_RECT previous = screenInfo().srWindow;
  ASSERT_TRUE(setWindowRect(output(), 0, 0, 39, 9));
  const SMALL_RECT window = screenInfo().srWindow;
  EXPECT_EQ(window.Left, 0);
  EXPECT_EQ(window.Top, 0);
  EXPECT_EQ(window.Right, 39);
  EXPECT_EQ(window.Bottom, 9);
  const COORD size = screenInfo().dwSize;
  EXPECT_FALSE(setWindowRect(output(), 0, 0, size.X, 9));
  setWindowRect(output(), previous.Left, previous.Top, previous.Right, previous.Bottom);
}

TEST_F(Win32ConsoleTest, TitleIsTheConsolesOwn) {
  ASSERT_TRUE(setTitle("cmdcode title"));
  char title[64] = {};
  GetConsoleTitleA(title, sizeof title);
  EXPECT_STREQ(title, "cmdcode title");
}

}  // namespace
}  // namespace cmdcode::platform::testing
