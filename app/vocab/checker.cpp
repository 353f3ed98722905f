#include "checker.hpp"

#include <algorithm>
#include <cstring>
#include <new>
#include <string_view>
#include <utility>

#include "code_order.hpp"

namespace cmdcode::vocab {
namespace {

// Up to this many words of one code are compared pairwise; more are sorted
// by their text first.
constexpr std::size_t kPairwiseRun = 16;

// Whether two words are the same text. Words of one code mostly differ in
// their first eight bytes, compared here before a call compares the rest
// (which took a fifth of the time of a million 16-letter words, a third of
// them collisions).
bool isSameText(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) {
    return false;
  }
  if (a.size() >= 8) {
    std::uint64_t headA = 0;
    std::uint64_t headB = 0;
    std::memcpy(&headA, a.data(), 8);
    std::memcpy(&headB, b.data(), 8);
    if (headA != headB) {
      return false;
    }
  }
  return a == b;
}

}  // namespace

void Checker::findRepeats() {
  // An index carries the duplicate flag in its top bit.
  if (list_.size() >= kDuplicate) {
    throw std::bad_alloc();
  }
  std::vector<std::uint32_t> order;
  orderByCode(list_.codes, order, related_);
  std::fill(related_.begin(), related_.end(), kNone);
  for (std::size_t at = 0; at < order.size();) {
    const std::int32_t code = list_.codes[order[at]];
    std::size_t end = at + 1;
    while (end < order.size() && list_.codes[order[end]] == code) {
      ++end;
    }
    if (end - at > 1) {
      relateRun(order.data() + at, end - at, code);
    }
    at = end;
  }
}

// The words of one code, in input order. A word whose text came before is
// a duplicate of the first word of that text, and nothing more; any other
// word but the first collides with the first. Words of code 0 are each an
// error already, not also collisions of each other.
void Checker::relateRun(const std::uint32_t* run, std::size_t size, std::int32_t code) {
  const std::uint32_t first = run[0];
  const auto relate = [&](std::uint32_t word, std::uint32_t sameText) {
    if (sameText != kNone) {
      related_[word] = sameText | kDuplicate;
    } else if (code != 0) {
      related_[word] = first;
    }
  };
  if (size <= kPairwiseRun) {
    std::string_view texts[kPairwiseRun];
    for (std::size_t i = 0; i < size; ++i) {
      texts[i] = list_.text(run[i]);
    }
    for (std::size_t i = 1; i < size; ++i) {
      std::uint32_t sameText = kNone;
      for (std::size_t j = 0; j < i && sameText == kNone; ++j) {
        if (isSameText(texts[j], texts[i])) {
          sameText = run[j];
        }
      }
      relate(run[i], sameText);
    }
    return;
  }
  std::vector<std::pair<std::string_view, std::uint32_t>> byText;
  byText.reserve(size);
  for (std::size_t i = 0; i < size; ++i) {
    byText.emplace_back(list_.text(run[i]), run[i]);
  }
  std::sort(byText.begin(), byText.end());  // by text, then by index
  // The words of one text stand together, the first of them first.
  std::uint32_t firstOfText = kNone;
  for (std::size_t i = 0; i < size; ++i) {
    const auto& [text, word] = byText[i];
    if (i > 0 && text == byText[i - 1].first) {
      relate(word, firstOfText);
      continue;
    }
    firstOfText = word;
    if (word != first) {
      relate(word, kNone);
    }
  }
}

void Checker::reportReading(std::uint32_t word, std::uint32_t line, const WordReading& reading,
                            Reporter& reporter) {
  switch (reading.end) {
    case WordReading::End::whole:
      break;
    case WordReading::End::delimiter:
      reporter.report({Kind::delimiter, word, line, &reading});
      break;
    case WordReading::End::length:
      reporter.report({Kind::length, word, line, &reading});
      break;
  }
  if (reading.foldsCase) {
    reporter.report({Kind::folded, word, line, &reading});
  }
  if (reading.hasHighBytes) {
    reporter.report({Kind::highBytes, word, line, &reading});
  }
  if (reading.hasControlBytes) {
    reporter.report({Kind::control, word, line, &reading});
  }
}

void Checker::reportSource(const Source& source, Reporter& reporter) {
  LineCounter lines(source);
  for (std::uint32_t word = source.firstWord; word < source.endWord; ++word) {
    const std::uint32_t line = lines.lineAt(list_.spans[word].start);
    const WordReading reading = readWord(list_.text(source, word), list_.codes[word]);
    reportReading(word, line, reading, reporter);
    if (reading.code == 0) {
      reporter.report({Kind::zero, word, line, &reading});
    }
    if (const std::uint32_t related = related_[word]; related != kNone) {
      const std::uint32_t other = related & ~kDuplicate;
      // An earlier word, reported already: its entry is its line.
      const Kind kind = (related & kDuplicate) != 0 ? Kind::duplicate : Kind::collision;
      reporter.report({kind, word, line, &reading, other, related_[other]});
    }
    related_[word] = line;
  }
}

}  // namespace cmdcode::vocab
