// Text from outside (an argument, a file name, a word of a file) as the
// package's messages show it: one line of plain text that cannot drive the
// terminal showing it, whatever the text holds.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace cmdcode::app {

// The text with backslashes as \\, tabs as \t and every other control
// character and byte from 0x7F up as \xHH, so that the shown text reads back
// to exactly the original bytes. Whole, however long: for a file name, which
// must name the file exactly.
std::string escaped(std::string_view text);

// How much of a text `quoted` shows: enough to recognise it, little enough
// that a huge line cannot flood standard error with copies of itself.
inline constexpr std::size_t kQuotedBytes = 80;

// The text escaped as `escaped` does and between `quote` characters, which
// inside become \" or \'. A text longer than kQuotedBytes is cut there and
// "..." follows the closing quote, outside it, so that a cut text cannot be
// mistaken for one that ends in dots.
std::string quoted(std::string_view text, char quote = '"');

// `quoted` appended to `out`, for messages built in one buffer.
void appendQuoted(std::string& out, std::string_view text, char quote = '"');

}  // namespace cmdcode::app
