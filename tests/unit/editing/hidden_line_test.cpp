// A secret read: what its line shows as, that nothing of the line reaches
// the terminal whatever happens during the read (signals, Ctrl+L, a change
// of width, text printed above), that the history is neither shown nor
// added to, and the wiping of a string's memory.
#include "editing/hidden_line.hpp"

#include <gtest/gtest.h>

#include <deque>
#include <string>

#include "editing/line_editor.hpp"
#include "editing/line_history.hpp"
#include "editing/line_reading.hpp"
#include "editing/printed_above.hpp"
#include "scripted_terminal.hpp"

namespace {

using cmdcode::editing::hideLine;
using cmdcode::editing::LineEditor;
using cmdcode::editing::LineHistory;
using cmdcode::editing::printedAbove;
using cmdcode::editing::ReadEnd;

TEST(HiddenLine, ShowsNothingOrOneMaskACharacter) {
  struct MaskCase {
    const char* what;
    std::string line;
    std::size_t cursor;
    char mask;
    std::string text;
    std::size_t shownCursor;
  };
  const MaskCase cases[] = {
      {"no mask", "secret", 3, 0, "", 0},
      {"a mask", "secret", 3, '*', "******", 3},
      {"characters of several bytes and wide ones", "é世e\xcc\x81!", 2, '#', "####", 1},
      {"the cursor at the end", "ab", 2, '.', "..", 2},
      {"a control as mask", "ab", 0, '\x01', "**", 0},
      {"a byte beyond ASCII as mask", "ab", 1, '\xe9', "**", 1},
  };
  for (const MaskCase& c : cases) {
    const cmdcode::editing::HiddenLine hidden = hideLine(c.line, c.cursor, c.mask);
    EXPECT_EQ(hidden.text, c.text) << c.what;
    EXPECT_EQ(hidden.cursor, c.shownCursor) << c.what;
  }
}

TEST(HiddenLine, WipeLeavesNoByteOfTheText) {
  std::string text = "a secret longer than the short-string buffer";
  const char* const bytes = text.data();
  const std::size_t room = text.capacity();
  cmdcode::editing::wipe(text);
  EXPECT_TRUE(text.empty());
  ASSERT_EQ(text.data(), bytes);  // the same memory, not let go yet
  EXPECT_EQ(std::string(bytes, room), std::string(room, '\0'));
}

struct SecretRead {
  ReadEnd end;
  std::string line;
  std::string written;
};

SecretRead readSecretAt(LineHistory& history, char mask, std::deque<Arrival> script) {
  LineEditor editor(history, 255);
  editor.keepSecret(mask);
  ScriptedTerminal terminal(10, std::move(script));
  printedAbove().beginRead();
  const ReadEnd end = cmdcode::editing::readLine(editor, terminal, terminal, {"> ", -1});
  printedAbove().endRead([](std::string_view) {});
  return {end, editor.line(), terminal.written()};
}

// The secret is typed as x and y, which nothing else the reader writes
// holds: its escape sequences end in capitals, its signals are {interrupt},
// {quit} and {suspend}.
TEST(HiddenLine, NothingOfASecretReachesTheTerminal) {
  const std::string secret = "xyxyxyxyxy";  // wider than the rows
  struct LeakCase {
    const char* what;
    std::deque<Arrival> script;
  };
  const LeakCase cases[] = {
      {"typed and accepted", {typed(secret), typed("\r")}},
      {"edited", {typed(secret + "\x1b[D\x1b[Dx\x08"), typed("\x01y\x05\r")}},
      {"pasted", {typed("\x1b[200~" + secret + "\x1b[201~"), typed("\r")}},
      {"Ctrl+C", {typed(secret), typed("\x03"), typed(secret + "\r")}},
      {"Ctrl+\\", {typed(secret), typed("\x1c")}},
      {"Ctrl+Z", {typed(secret), typed("\x1a")}},
      {"Ctrl+L", {typed(secret), typed("\x0c")}},
      {"a change of width", {typed(secret), resizedTo(4, -1), resizedTo(30, 2)}},
      {"text printed above", {typed(secret), printed("tick"), typed("\r")}},
      {"killed, yanked, transposed and undone",
       {typed(secret), typed("\x15"), typed("\x19"),
        typed("\x14\x1b"
              "c"),
        typed("\x1f\x1f\r")}},
  };
  for (const char mask : {'\0', '*'}) {
    for (const LeakCase& c : cases) {
      LineHistory history;
      const SecretRead read = readSecretAt(history, mask, c.script);
      EXPECT_EQ(read.written.find_first_of("xy"), std::string::npos)
          << c.what << " with mask " << int{mask} << ": " << read.written;
    }
  }
}

TEST(HiddenLine, ShowsOneMaskACharacterWithTheCursorAmongThem) {
  LineHistory history;
  EXPECT_EQ(readSecretAt(history, '*', {typed("ab"), typed("\x1b[D"), typed("é\r")}).written,
            "**\b\x1b[C*\r\n");
  EXPECT_EQ(readSecretAt(history, '\0', {typed("ab"), typed("\x1b[D"), typed("é\r")}).written,
            "\r\n");
}

TEST(HiddenLine, NeitherShowsTheHistoryNorAddsToIt) {
  LineHistory history;
  history.add("old entry");
  for (const char* key : {"\x1b[A", "\x1b[B", "\x10", "\x0e", "\x12", "\x1b[19~"}) {
    const SecretRead read = readSecretAt(history, '*', {typed("pw"), typed(key), typed("\r")});
    EXPECT_EQ(read.line, "pw") << key;
    EXPECT_NE(read.written.find('\a'), std::string::npos) << "no bell for " << key;
  }
  EXPECT_EQ(history.size(), 1U);
  EXPECT_EQ(history.at(0), "old entry");
}

}  // namespace
