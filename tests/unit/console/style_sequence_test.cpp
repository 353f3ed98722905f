// Styles as escape sequences, and as the nearest console attribute.
#include "console/style_sequence.hpp"

#include <gtest/gtest.h>

#include <string>

#include "cmdcode/console.hpp"

namespace {

using cmdcode::background;
using cmdcode::Colour;
using cmdcode::Emphasis;
using cmdcode::foreground;
using cmdcode::TextColour;
using cmdcode::TextStyle;

struct StyleCase {
  TextStyle style;
  const char* sequence;
  // The attribute's low four bits are the foreground and the next four the background, so blue on
  // brown is 0x61.
  std::uint16_t attribute;  // on a console whose own colours are 0x07
};

// Every sequence opens with 0 so that a style replaces whatever came before, then lists emphases,
// then the foreground, then the background. An indexed or RGB colour maps to the nearest of the
// sixteen console colours; for example, rgb(0, 0, 130) with bold gives dark blue 1 plus the bright
// bit 8, which is 0x09.
TEST(StyleSequence, EveryPartOfAStyle) {
  const StyleCase cases[] = {
      {{}, "\x1b[0m", 0x07},
      {foreground(Colour::lightRed), "\x1b[0;91m", 0x0C},
      {foreground(Colour::blue) | background(Colour::brown), "\x1b[0;34;43m", 0x61},
      {background(Colour::white), "\x1b[0;107m", 0xF7},
      {Emphasis::bold | Emphasis::dim | Emphasis::italic | Emphasis::underline | Emphasis::reverse,
       "\x1b[0;1;2;3;4;7m", 0xC00F},
      {foreground(TextColour::indexed(208)), "\x1b[0;38;5;208m", 0x0E},  // orange: yellow
      {foreground(TextColour::indexed(9)), "\x1b[0;38;5;9m", 0x0C},      // the palette's red
      {background(TextColour::indexed(244)), "\x1b[0;48;5;244m", 0x87},
      {foreground(TextColour::rgb(255, 100, 0)) | background(TextColour::rgb(0, 0, 0)),
       "\x1b[0;38;2;255;100;0;48;2;0;0;0m", 0x0C},
      {foreground(TextColour::rgb(0, 0, 130)) | Emphasis::bold, "\x1b[0;1;38;2;0;0;130m", 0x09},
      // A later colour wins; emphases add up.
      {foreground(Colour::red) | Emphasis::dim | foreground(Colour::green) | Emphasis::italic,
       "\x1b[0;2;3;32m", 0x02},
  };
  for (const StyleCase& c : cases) {
    // styleSequence writes no terminator and returns the length, so the string is built from
    // exactly that many bytes.
    char sequence[cmdcode::detail::kMaxStyleSequence];
    const std::size_t length = cmdcode::detail::styleSequence(c.style, sequence);
    EXPECT_EQ(std::string(sequence, length), c.sequence);
    EXPECT_EQ(cmdcode::detail::nearestAttribute(c.style, 0x07), c.attribute) << c.sequence;
  }
}

TEST(StyleSequence, LongestStyleFits) {
  // All five emphases and two RGB colours with three-digit parts make the longest sequence, 48
  // bytes, which must fit in kMaxStyleSequence.
  const TextStyle style =
      foreground(TextColour::rgb(255, 255, 255)) | background(TextColour::rgb(255, 255, 255)) |
      Emphasis::bold | Emphasis::dim | Emphasis::italic | Emphasis::underline | Emphasis::reverse;
  char sequence[cmdcode::detail::kMaxStyleSequence];
  EXPECT_EQ(std::string(sequence, cmdcode::detail::styleSequence(style, sequence)),
            "\x1b[0;1;2;3;4;7;38;2;255;255;255;48;2;255;255;255m");
}

}  // namespace
