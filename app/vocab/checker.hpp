#pragma once

#include <cstdint>
#include <vector>

#include "report.hpp"
#include "word_list.hpp"
#include "word_reading.hpp"

namespace cmdcode::vocab {

// Checks the words of a list against each other, then reports each word in
// input order: its own reading, then its code against the words before it.
// The words are compared in bulk, not one at a time: ordered by code, the
// words of one code stand together, and among them those of one text.
class Checker {
 public:
  explicit Checker(const WordList& list) : list_(list) {}

  // For every word, the earlier word it repeats, if any. Call once, when
  // every source has been split.
  void findRepeats();

  // Reports the words of one source. Call for every source, in order.
  void reportSource(const Source& source, Reporter& reporter);

 private:
  static constexpr std::uint32_t kNone = UINT32_MAX;
  static constexpr std::uint32_t kDuplicate = 1u << 31;

  void relateRun(const std::uint32_t* run, std::size_t size, std::int32_t code);
  static void reportReading(std::uint32_t word, std::uint32_t line, const WordReading& reading,
                            Reporter& reporter);

  const WordList& list_;
  // Per word: kNone; or the first earlier word of its text, with
  // kDuplicate; or else the first word of its code, with which it collides.
  // Once a word is reported its entry becomes its line number, for the
  // reports of later words that name it.
  std::vector<std::uint32_t> related_;
};

}  // namespace cmdcode::vocab
