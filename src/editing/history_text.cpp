/*
 * Writes and reads the text of a history file. appendHistoryLine copies each entry byte by byte,
 * escaping the bytes that `special` flags and that are no tab or well-formed character. The reader
 * accepts pieces of any size through take: it holds back the first bytes until a byte-order mark
 * can be told, keeps a line whose LF has not come in partial_, and hands each whole line to
 * takeLine. takeLine checks, unescapes and deduplicates the line and keeps at most bound_ entries.
 * The first refusal sets problem_, after which take and finish return false.
 */
#include "editing/history_text.hpp"

#include <cstdio>
#include <utility>

#include "editing/line_history.hpp"
#include "text/utf8.hpp"

namespace cmdcode::editing {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// The longest line an entry within the limit can take: each byte an escape
// of four, and a CR before the LF.
constexpr std::size_t kLineLimit = 4 * LineHistory::kEntryLimit + 1;

// Whether the byte asks for more than a copy, in either direction.
constexpr bool special(unsigned char byte) { return byte < 0x20 || byte >= 0x7F || byte == '\\'; }

int hexValue(char digit) {
  if (digit >= '0' && digit <= '9') {
    return digit - '0';
  }
  if (digit >= 'a' && digit <= 'f') {
    return digit - 'a' + 10;
  }
  if (digit >= 'A' && digit <= 'F') {
    return digit - 'A' + 10;
  }
  return -1;
}

std::string hexByte(unsigned char byte) {
  char text[5];
  // Upper-case hex: 0x1B becomes a backslash, x, 1 and B, four characters and the NUL that text[5]
  // holds.
  std::snprintf(text, sizeof text, "\\x%02X", byte);
  return text;
}

// The entry a line stands for, its escapes read; the line is known to be
// UTF-8 with no control byte but the tab.
std::string unescaped(std::string_view line) {
  std::string entry;
  entry.reserve(line.size());
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    const std::string_view rest = line.substr(i + 1);
    // A backslash before anything else, or before an x without two hex digits, falls through to
    // the last branch and is copied as itself.
    if (c == '\\' && rest.starts_with('\\')) {
      entry += '\\';
      ++i;
    } else if (c == '\\' && rest.starts_with('n')) {
      entry += '\n';
      ++i;
    } else if (c == '\\' && rest.starts_with('r')) {
      entry += '\r';
      ++i;
    } else if (c == '\\' && rest.size() >= 3 && rest[0] == 'x' && hexValue(rest[1]) >= 0 &&
               hexValue(rest[2]) >= 0) {
      // Two hex digits "1b" give 1 * 16 + 11 = 27.
      entry += static_cast<char>(hexValue(rest[1]) * 16 + hexValue(rest[2]));
      i += 3;
    } else {
      entry += c;
    }
  }
  return entry;
}

}  // namespace

void appendHistoryLine(std::string& text, std::string_view entry) {
  for (std::size_t i = 0; i < entry.size();) {
    const auto byte = static_cast<unsigned char>(entry[i]);
    // Printable ASCII and the tab are copied as they are.
    if (!special(byte) || byte == '\t') {
      text += entry[i++];
    } else if (byte == '\\') {
      text += "\\\\";
      ++i;
    } else if (byte == '\n') {
      text += "\\n";
      ++i;
    } else if (byte == '\r') {
      text += "\\r";
      ++i;
    } else if (const chars::Utf8Char c = chars::decodeUtf8(entry.substr(i));
               byte >= 0x80 && c.point != chars::kInvalid) {
      text.append(entry.substr(i, static_cast<std::size_t>(c.length)));
      i += static_cast<std::size_t>(c.length);
    } else {
      text += hexByte(byte);
      ++i;
    }
  }
  text += '\n';
}

std::string escapedControlBytes(std::string_view text) {
  std::string shown;
  shown.reserve(text.size());
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    // Bytes of 0x80 and over are kept, so UTF-8 text in a path or cause stays readable.
    shown += byte < 0x20 || byte == 0x7F ? hexByte(byte) : std::string(1, c);
  }
  return shown;
}

bool HistoryTextReader::refuse(std::string why) {
  // lineNumber_ has already been advanced to the line at fault.
  problem_ = "line " + std::to_string(lineNumber_) + " " + std::move(why);
  return false;
}

bool HistoryTextReader::take(std::string_view bytes) {
  if (!problem_.empty()) {
    return false;
  }
  if (!started_) {
    // A byte-order mark may come cut over two pieces: the first bytes wait
    // until they tell one.
    partial_ += bytes;
    // A first piece of fewer bytes than the mark that matches its start waits for more; anything
    // else settles the question.
    if (partial_.size() < kByteOrderMark.size() && kByteOrderMark.starts_with(partial_)) {
      return true;
    }
    started_ = true;
    // partial_ is emptied before the recursive call, which then sees started_ set and splits the
    // text into lines.
    const std::string head = std::move(partial_);
    partial_.clear();
    std::string_view text = head;
    if (text.starts_with(kByteOrderMark)) {
      text.remove_prefix(kByteOrderMark.size());
    }
    return take(text);
  }
  while (!bytes.empty()) {
    const std::size_t end = bytes.find('\n');
    if (end == std::string_view::npos) {
      // A line is refused as soon as what has come of it passes kLineLimit; lineNumber_ is
      // advanced here because takeLine never sees that line.
      if (partial_.size() + bytes.size() > kLineLimit) {
        ++lineNumber_;
        return refuse("is longer than any entry (" + std::to_string(LineHistory::kEntryLimit) +
                      " bytes at most)");
      }
      partial_ += bytes;
      return true;
    }
    std::string_view line = bytes.substr(0, end);
    bytes.remove_prefix(end + 1);
    if (!partial_.empty()) {
      partial_ += line;
      line = partial_;
    }
    const bool taken = takeLine(line);
    // Cleared only after takeLine, since `line` may view partial_.
    partial_.clear();
    if (!taken) {
      return false;
    }
  }
  return true;
}

bool HistoryTextReader::finish() {
  if (!problem_.empty()) {
    return false;
  }
  // A file that ends within the start of the mark, or is empty, leaves no line behind.
  if (!started_ && kByteOrderMark.starts_with(partial_)) {
    partial_.clear();  // a mark cut short is no line
  }
  started_ = true;
  if (partial_.empty()) {
    return true;
  }
  const std::string last = std::move(partial_);
  partial_.clear();
  return takeLine(last);
}

bool HistoryTextReader::takeLine(std::string_view line) {
  ++lineNumber_;
  if (line.ends_with('\r')) {
    line.remove_suffix(1);
  }
  // Checked again after the CR is dropped, for a line that came whole in one piece.
  if (line.size() > kLineLimit) {
    return refuse("is longer than any entry (" + std::to_string(LineHistory::kEntryLimit) +
                  " bytes at most)");
  }
  // Stays true when no byte needs more than a copy, so the line is taken as it is without
  // unescaping.
  bool plain = true;
  for (std::size_t i = 0; i < line.size();) {
    const auto byte = static_cast<unsigned char>(line[i]);
    if (!special(byte) || byte == '\t') {
      ++i;
      continue;
    }
    plain = false;
    if (byte < 0x20 || byte == 0x7F) {
      return refuse("holds the control byte 0x" + hexByte(byte).substr(2) + ", which no text has");
    }
    // Only the backslash is passed here; what follows it is checked as a byte of its own.
    if (byte == '\\') {
      ++i;
      continue;
    }
    // A multibyte character is checked whole and stepped over by its length.
    const chars::Utf8Char c = chars::decodeUtf8(line.substr(i));
    if (c.point == chars::kInvalid) {
      return refuse("holds the byte 0x" + hexByte(byte).substr(2) + ", which is not UTF-8");
    }
    i += static_cast<std::size_t>(c.length);
  }
  std::string entry = plain ? std::string(line) : unescaped(line);
  // Escapes shrink a line by up to four to one, so the entry itself is checked against the limit
  // too.
  if (entry.size() > LineHistory::kEntryLimit) {
    return refuse("holds an entry longer than any (" + std::to_string(LineHistory::kEntryLimit) +
                  " bytes at most)");
  }
  // Empty entries, a bound of zero and a repeat of the last kept entry add nothing.
  if (entry.empty() || bound_ == 0 || (!entries_.empty() && entries_.back() == entry)) {
    return true;
  }
  // At the bound the oldest entry makes room, so only the newest bound_ remain.
  if (entries_.size() == bound_) {
    entries_.pop_front();
  }
  entries_.push_back(std::move(entry));
  return true;
}

}  // namespace cmdcode::editing
