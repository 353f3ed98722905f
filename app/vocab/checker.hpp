#pragma once

#include <cstdint>
#include <vector>

#include "index_table.hpp"
#include "report.hpp"
#include "word_list.hpp"
#include "word_reading.hpp"

namespace cmdcode::vocab {

// Checks the words of a list one at a time, in input order, against each
// other: each word's own reading, then its code against the words before it.
class Checker {
 public:
  Checker(const WordList& list, Reporter& reporter) : list_(list), reporter_(reporter) {}

  // Checks every word of the list not checked yet.
  void checkNewWords();

  std::int32_t codeOf(std::uint32_t word) const { return codes_[word]; }

 private:
  void checkReading(std::uint32_t word, const WordReading& reading);
  void checkCode(std::uint32_t word, const WordReading& reading);

  const WordList& list_;
  Reporter& reporter_;
  std::vector<std::int32_t> codes_;
  IndexTable firstWithCode_;
  IndexTable firstWithText_;  // keyed by a hash of the text
};

}  // namespace cmdcode::vocab
