// The text of a history file: one entry a line, oldest first, in UTF-8, each
// line ended by LF. An entry's bytes stand as they are but for these, written
// as escapes so that every entry fits on one line and the file stays text:
//   \\  a backslash          \n  a line feed (LF)      \r  a carriage return
//   \xHH  any other byte that is no text: a control byte other than the tab,
//         DEL, and a byte of no well-formed UTF-8 character (two hex digits).
// Reading takes any backslash that starts none of these as itself, so a file
// written by hand reads as it was meant ("C:\tmp" is "C:\tmp"). It also takes
// CR LF line ends, a last line with no line end, a UTF-8 byte-order mark at
// the start, and skips empty lines and an entry equal to the one before it.
//
// A file is refused whole when it holds what no history file holds: a raw
// control byte other than the tab, bytes that are not UTF-8, or an entry of
// more than LineHistory::kEntryLimit bytes (a line that long is refused as
// soon as it is seen, without reading the rest of it). Internal to the
// library.
#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>

namespace cmdcode::editing {

// Appends `entry` to `text` as one line of a history file, its LF included.
void appendHistoryLine(std::string& text, std::string_view entry);

// `text` with its control bytes written \xHH, for a message that shows it.
std::string escapedControlBytes(std::string_view text);

// Reads a history file's text in pieces as they come, keeping its newest
// `bound` entries.
class HistoryTextReader {
 public:
  explicit HistoryTextReader(std::size_t bound) : bound_(bound) {}

  // Takes the next bytes of the file. False once they show that it is no
  // history file: problem() then says why, and nothing more is taken.
  bool take(std::string_view bytes);
  // Takes the end of the file: the last line, if it had no line end.
  bool finish();

  // Why the text is no history file, for a person: "line 3 holds ...".
  const std::string& problem() const { return problem_; }
  std::deque<std::string>& entries() { return entries_; }

 private:
  bool takeLine(std::string_view line);
  bool refuse(std::string why);

  std::size_t bound_;
  std::deque<std::string> entries_;
  // The start of a line whose end has not come yet.
  std::string partial_;
  std::size_t lineNumber_ = 0;
  bool started_ = false;
  std::string problem_;
};

}  // namespace cmdcode::editing
