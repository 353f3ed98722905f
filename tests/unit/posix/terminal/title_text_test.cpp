// What of a title may reach the terminal: nothing that a terminal would take
// as a control, everything else as it is.
#include "platform/posix/terminal/title_text.hpp"

#include <gtest/gtest.h>

namespace {

using cmdcode::platform::tty::titleText;
using cmdcode::platform::tty::utf8Locale;

struct TitleCase {
  const char* title;
  const char* shown;
};

TEST(TitleText, DropsControlsKeepsTextForUtf8) {
  const TitleCase cases[] = {
      {"", ""},
      {"plain title 1.0 ~!", "plain title 1.0 ~!"},
      // ESC and BEL would end the title and start a sequence of their own.
      {"a\x1b]0;evil\ab", "a]0;evilb"},
      {"x\x1b[2Jy\x1b\\", "x[2Jy\\"},
      {"tab\tnew\nline\rdel\x7f", "tabnewlinedel"},
      // C1 controls: raw, as an 8-bit terminal reads them, and as UTF-8.
      {"x\x9b"
       "2Jy\x9c",
       "x2Jy"},
      {"x\xc2\x9b"
       "2J\xc2\x9dy",
       "x2Jy"},
      // UTF-8 text stays whole, up to four bytes and the last code point.
      {"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x99\x82 \xf4\x8f\xbf\xbf",
       "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x99\x82 \xf4\x8f\xbf\xbf"},
      {"\xc2\xa0nbsp", "\xc2\xa0nbsp"},
      // 8-bit code page letters outside UTF-8 stay; a broken sequence keeps
      // its printable bytes and loses the ones in the C1 range.
      {"caf\xe9", "caf\xe9"},
      {"\xe2\x82", "\xe2"},
      {"\xc3\x28", "\xc3("},
      {"\xed\xa0\x80", "\xed\xa0"},  // a surrogate is no character
      {"\xc0\x80", "\xc0"},          // nor an overlong NUL
      {"\xf4\x90\x80\x80", "\xf4"},  // nor anything beyond U+10FFFF
  };
  for (const TitleCase& c : cases) {
    EXPECT_EQ(titleText(c.title, true), c.shown) << ::testing::PrintToString(std::string(c.title));
  }
}

// A terminal of an 8-bit character set takes each byte alone: 0x9B is a CSI
// and 0x9C an ST wherever they stand, inside UTF-8 text too.
TEST(TitleText, DropsEveryC1ByteForOtherCharacterSets) {
  const TitleCase cases[] = {
      {"plain title", "plain title"},
      {"a\x1b]0;evil\ab", "a]0;evilb"},
      // U+201C and U+201B end in 0x9C and 0x9B: with "2J" they would clear
      // the screen.
      {"ok\xe2\x80\x9c\xe2\x80\x9b"
       "2J",
       "ok\xe2\xe2"
       "2J"},
      {"x\x9b"
       "2Jy\x9c",
       "x2Jy"},
      {"\x80\x8f\x90\x9f", ""},
      // Latin-1 letters and the no-break space stay.
      {"caf\xe9 \xa0\xff", "caf\xe9 \xa0\xff"},
      {"caf\xc3\xa9", "caf\xc3\xa9"},
  };
  for (const TitleCase& c : cases) {
    EXPECT_EQ(titleText(c.title, false), c.shown) << ::testing::PrintToString(std::string(c.title));
  }
}

TEST(TitleText, TellsAUtf8LocaleByItsCharacterSet) {
  const struct {
    const char *all, *ctype, *lang;
    bool utf8;
  } cases[] = {
      {nullptr, nullptr, "en_US.UTF-8", true},
      {nullptr, nullptr, "C.utf8", true},
      {nullptr, nullptr, "de_DE.UTF-8@euro", true},
      {nullptr, nullptr, "C", false},
      {nullptr, nullptr, "POSIX", false},
      {nullptr, nullptr, "en_US", false},
      {nullptr, nullptr, "de_DE.ISO-8859-15@euro", false},
      {nullptr, nullptr, "ja_JP.eucJP", false},
      {nullptr, nullptr, nullptr, false},
      // LC_ALL first, then LC_CTYPE, then LANG; an empty one does not count.
      {"C", "en_US.UTF-8", "en_US.UTF-8", false},
      {"", "C.UTF-8", "C", true},
      {nullptr, "C", "C.UTF-8", false},
      {"", "", "C.UTF-8", true},
      {"en_US.UTF-8", nullptr, "C", true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(utf8Locale(c.all, c.ctype, c.lang), c.utf8)
        << (c.all ? c.all : "-") << " " << (c.ctype ? c.ctype : "-") << " "
        << (c.lang ? c.lang : "-");
  }
}

}  // namespace
