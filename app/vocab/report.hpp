#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "finding.hpp"
#include "word_list.hpp"

namespace cmdcode::vocab {

// Writes findings as "FILE:LINE: warning: ..." or "FILE:LINE: error: ...",
// each message ending with its tag in brackets, and counts them. Words and
// file names are shown as app::quoted and app::escaped show them. Under
// `strict` a warning is written and counted as an error.
class Reporter {
 public:
  Reporter(const WordList& list, std::FILE* out, bool strict)
      : list_(list), out_(out), strict_(strict) {}

  void report(const Finding& finding);
  // A source that could not be read, with the errno value that says why.
  void unreadable(std::string_view name, int error);
  // A line of `source` too long to hold a word, skipped: an error.
  void longLine(const Source& source, std::uint32_t line);
  // One closing line with the counts, when anything was reported.
  void summarize(std::size_t wordCount);

  std::size_t errors() const { return errors_; }
  std::size_t warnings() const { return warnings_; }

 private:
  void appendPlace(std::uint32_t word, std::uint32_t line);
  void appendPlace(const Source& source, std::uint32_t line);
  void appendNumber(std::int64_t number);

  const WordList& list_;
  std::FILE* out_;
  bool strict_;
  std::size_t errors_ = 0;
  std::size_t warnings_ = 0;
  std::string line_;
  std::vector<std::pair<const Source*, std::string>> shownNames_;  // escaped
};

}  // namespace cmdcode::vocab
