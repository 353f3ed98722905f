/*
 * Formats each finding as one line on the report stream and keeps the error and warning counts
 * that decide the exit status. report builds the line in the reused buffer line_: the word's
 * place, then a message chosen by kind, then the tag in brackets, written with one fwrite. Escaped
 * file names are cached per Source address in shownNames_, so each Source must stay at its address
 * while the Reporter lives. unreadable and longLine write fixed forms, each counted as an error.
 */
#include "report.hpp"

#include <algorithm>
#include <charconv>
#include <cstring>

#include "quoted_text.hpp"

namespace cmdcode::vocab {
namespace {

using app::appendQuoted;

constexpr const char* kProgram = "cmdcode-vocab";

// Kind::folded is tagged 'case'. The final return is reached only for a value outside the listed
// kinds.
const char* tagOf(Kind kind) {
  switch (kind) {
    case Kind::delimiter:
      return "delimiter";
    case Kind::length:
      return "length";
    case Kind::folded:
      return "case";
    case Kind::highBytes:
      return "high-byte";
    case Kind::control:
      return "control";
    case Kind::zero:
      return "zero";
    case Kind::duplicate:
      return "duplicate";
    case Kind::collision:
      return "collision";
    case Kind::identifier:
      return "identifier";
  }
  return "";
}

// NUL and a blank are spelled out, since neither shows between quotes. Any other byte is quoted as
// it is.
std::string characterName(char c) {
  if (c == '\0') {
    return "NUL";
  }
  if (c == ' ') {
    return "a blank";
  }
  return std::string("'") + c + "'";
}

// For example, counted(1, "error") gives "1 error" and counted(0, "word") gives "0 words".
std::string counted(std::size_t count, const char* noun) {
  return std::to_string(count) + ' ' + noun + (count == 1 ? "" : "s");
}

// A made name holds letters, digits and underscores alone, but is as long
// as its word: cut as a quoted word is.
std::string shownName(std::string_view name) {
  // A name longer than app::kQuotedBytes keeps that many bytes, followed by "...".
  if (name.size() <= app::kQuotedBytes) {
    return std::string(name);
  }
  return std::string(name.substr(0, app::kQuotedBytes)) + "...";
}

}  // namespace

void Reporter::appendPlace(std::uint32_t word, std::uint32_t line) {
  appendPlace(list_.sourceOf(word), line);
}

void Reporter::appendPlace(const Source& sourceRef, std::uint32_t line) {
  // A list has few sources and many reports: each name is escaped once.
  const Source* source = &sourceRef;
  auto shown = std::find_if(shownNames_.begin(), shownNames_.end(),
                            [&](const auto& known) { return known.first == source; });
  if (shown == shownNames_.end()) {
    shownNames_.emplace_back(source, app::escaped(source->name));
    shown = shownNames_.end() - 1;
  }
  line_ += shown->second;
  line_ += ':';
  appendNumber(line);
}

void Reporter::appendNumber(std::int64_t number) {
  char digits[24];
  line_.append(digits, std::to_chars(digits, digits + sizeof digits, number).ptr);
}

void Reporter::report(const Finding& finding) {
  const std::string_view text = list_.text(finding.word);
  const WordReading* reading = finding.reading;
  // Under strict, every finding counts as an error and its line says error; the tag stays the
  // same.
  const bool error = !isWarning(finding.kind) || strict_;
  ++(error ? errors_ : warnings_);
  // One line, built in one buffer kept from report to report.
  line_.clear();
  appendPlace(finding.word, finding.line);
  line_ += error ? ": error: " : ": warning: ";
  appendQuoted(line_, text);
  switch (finding.kind) {
    case Kind::delimiter:
    case Kind::length:
    case Kind::folded:
      line_ += " is read as ";
      appendQuoted(line_, readAs(text, *reading));
      if (finding.kind == Kind::delimiter) {
        line_ += ": ";
        // The delimiter is the byte at index reading->counted, shown one-based. For 'ab cd' with
        // counted 2, the report says a blank at column 3 ends the word.
        line_ += characterName(text[reading->counted]);
        line_ += " at column ";
        appendNumber(static_cast<std::int64_t>(reading->counted) + 1);
        line_ += " ends the word";
      } else if (finding.kind == Kind::length) {
        line_ += ": characters past the 16th do not count";
      } else {
        line_ += ": upper-case letters are folded to lower case";
      }
      break;
    case Kind::highBytes:
      line_ += " has bytes from 0x80 up, which count as negative numbers: its code is ";
      appendNumber(reading->code);
      break;
    case Kind::control:
      line_ += " holds a control character";
      break;
    case Kind::zero:
      line_ += " has code 0, the code of the empty word";
      break;
    case Kind::duplicate:
      line_ += " is already in the vocabulary at ";
      appendPlace(finding.other, finding.otherLine);
      break;
    case Kind::collision:
    case Kind::identifier:
      if (finding.kind == Kind::collision) {
        line_ += " has code ";
        appendNumber(reading->code);
      } else {
        line_ += " makes the name ";
        line_ += shownName(finding.name);
      }
      line_ += ", like ";
      appendQuoted(line_, list_.text(finding.other));
      line_ += " at ";
      appendPlace(finding.other, finding.otherLine);
      break;
  }
  line_ += " [";
  line_ += tagOf(finding.kind);
  line_ += "]\n";
  // In this program out_ is stderr, which main fully buffers, so these lines reach the stream in
  // blocks.
  std::fwrite(line_.data(), 1, line_.size(), out_);
}

void Reporter::unreadable(std::string_view name, int error) {
  ++errors_;
  std::fprintf(out_, "%s: error: cannot read: %s\n", app::escaped(name).c_str(),
               std::strerror(error));
}

void Reporter::longLine(const Source& source, std::uint32_t line) {
  ++errors_;
  line_.clear();
  // This uses the Source overload, because a skipped long line has no word index.
  appendPlace(source, line);
  line_ += ": error: the line is longer than ";
  appendNumber(static_cast<std::int64_t>(kLongestLine));
  line_ += " bytes: its word is skipped [line-length]\n";
  std::fwrite(line_.data(), 1, line_.size(), out_);
}

void Reporter::summarize(std::size_t wordCount) {
  // Nothing is printed on a clean run. With only warnings, the line still appears.
  if (errors_ == 0 && warnings_ == 0) {
    return;
  }
  // For example: "cmdcode-vocab: 2 errors, 1 warning in 1000 words".
  const std::string line = std::string(kProgram) + ": " + counted(errors_, "error") + ", " +
                           counted(warnings_, "warning") + " in " + counted(wordCount, "word");
  std::fprintf(out_, "%s\n", line.c_str());
}

}  // namespace cmdcode::vocab
