#include "checker.hpp"

namespace cmdcode::vocab {
namespace {

// FNV-1a: the key under which a word's text is looked up.
std::uint32_t textHash(std::string_view text) {
  std::uint32_t hash = 2166136261u;
  for (const char c : text) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
  return hash;
}

}  // namespace

void Checker::checkNewWords() {
  codes_.reserve(list_.words.size());
  while (codes_.size() < list_.words.size()) {
    const auto word = static_cast<std::uint32_t>(codes_.size());
    const WordReading reading = readWord(list_.words[word].text);
    codes_.push_back(reading.code);
    checkReading(word, reading);
    checkCode(word, reading);
  }
}

void Checker::checkReading(std::uint32_t word, const WordReading& reading) {
  switch (reading.end) {
    case WordReading::End::whole:
      break;
    case WordReading::End::delimiter:
      reporter_.report({Kind::delimiter, word, &reading});
      break;
    case WordReading::End::length:
      reporter_.report({Kind::length, word, &reading});
      break;
  }
  if (reading.foldsCase) reporter_.report({Kind::folded, word, &reading});
  if (reading.hasHighBytes) reporter_.report({Kind::highBytes, word, &reading});
  if (reading.hasControlBytes) reporter_.report({Kind::control, word, &reading});
}

// A word already in the list is a duplicate, and nothing more; otherwise a
// code already taken is a collision with the first word that took it. Words
// of code 0 are each an error already, not also collisions of each other.
void Checker::checkCode(std::uint32_t word, const WordReading& reading) {
  if (reading.code == 0) reporter_.report({Kind::zero, word, &reading});
  const std::string_view text = list_.words[word].text;
  const std::uint32_t hash = textHash(text);
  const std::uint32_t same = firstWithText_.find(
      hash, [&](std::uint32_t earlier) { return list_.words[earlier].text == text; });
  if (same != IndexTable::kNone) {
    reporter_.report({Kind::duplicate, word, &reading, same});
    return;
  }
  firstWithText_.insert(hash, word);
  const auto code = static_cast<std::uint32_t>(reading.code);
  const std::uint32_t first = firstWithCode_.find(code);
  if (first == IndexTable::kNone) {
    firstWithCode_.insert(code, word);
  } else if (reading.code != 0) {
    reporter_.report({Kind::collision, word, &reading, first});
  }
}

}  // namespace cmdcode::vocab
