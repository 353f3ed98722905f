#include "report.hpp"

#include <cstring>

#include "quoted_text.hpp"

namespace cmdcode::vocab {
namespace {

using app::quoted;

constexpr const char* kProgram = "cmdcode-vocab";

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

std::string characterName(char c) {
  if (c == '\0') return "NUL";
  if (c == ' ') return "a blank";
  return std::string("'") + c + "'";
}

std::string counted(std::size_t count, const char* noun) {
  return std::to_string(count) + ' ' + noun + (count == 1 ? "" : "s");
}

// A made name holds letters, digits and underscores alone, but is as long
// as its word: cut as a quoted word is.
std::string shownName(std::string_view name) {
  if (name.size() <= app::kQuotedBytes) return std::string(name);
  return std::string(name.substr(0, app::kQuotedBytes)) + "...";
}

}  // namespace

std::string Reporter::place(std::uint32_t word) const {
  const Word& w = list_.words[word];
  return app::escaped(list_.sources[w.source].name) + ':' + std::to_string(w.line);
}

void Reporter::report(const Finding& finding) {
  const Word& word = list_.words[finding.word];
  const WordReading* reading = finding.reading;
  const std::string shown = quoted(word.text);
  std::string message;
  switch (finding.kind) {
    case Kind::delimiter:
      message = shown + " is read as " + quoted(readAs(word.text, *reading)) + ": " +
                characterName(word.text[reading->counted]) + " at column " +
                std::to_string(reading->counted + 1) + " ends the word";
      break;
    case Kind::length:
      message = shown + " is read as " + quoted(readAs(word.text, *reading)) +
                ": characters past the 16th do not count";
      break;
    case Kind::folded:
      message = shown + " is read as " + quoted(readAs(word.text, *reading)) +
                ": upper-case letters are folded to lower case";
      break;
    case Kind::highBytes:
      message = shown + " has bytes from 0x80 up, which count as negative numbers: its code is " +
                std::to_string(reading->code);
      break;
    case Kind::control:
      message = shown + " holds a control character";
      break;
    case Kind::zero:
      message = shown + " has code 0, the code of the empty word";
      break;
    case Kind::duplicate:
      message = shown + " is already in the vocabulary at " + place(finding.other);
      break;
    case Kind::collision:
      message = shown + " has code " + std::to_string(reading->code) + ", like " +
                quoted(list_.words[finding.other].text) + " at " + place(finding.other);
      break;
    case Kind::identifier:
      message = shown + " makes the name " + shownName(finding.name) + ", like " +
                quoted(list_.words[finding.other].text) + " at " + place(finding.other);
      break;
  }
  const bool error = !isWarning(finding.kind) || strict_;
  ++(error ? errors_ : warnings_);
  std::fprintf(out_, "%s: %s: %s [%s]\n", place(finding.word).c_str(), error ? "error" : "warning",
               message.c_str(), tagOf(finding.kind));
}

void Reporter::unreadable(std::string_view name, int error) {
  ++errors_;
  std::fprintf(out_, "%s: error: cannot read: %s\n", app::escaped(name).c_str(),
               std::strerror(error));
}

void Reporter::summarize(std::size_t wordCount) {
  if (errors_ == 0 && warnings_ == 0) return;
  const std::string line = std::string(kProgram) + ": " + counted(errors_, "error") + ", " +
                           counted(warnings_, "warning") + " in " + counted(wordCount, "word");
  std::fprintf(out_, "%s\n", line.c_str());
}

}  // namespace cmdcode::vocab
