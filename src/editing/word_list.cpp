/*
 * Keeps the words in their given order, plus an index of them sorted with ASCII letters
 * lower-cased. range finds the words that begin with a prefix by a binary search in that index,
 * and known, startingWith and onlyExtension all read that range.
 */
#include "editing/word_list.hpp"

#include <algorithm>

#include "cmdcode/text.hpp"

namespace cmdcode::editing {
namespace {

using cmdcode::detail::lowerAscii;

// The cast to unsigned char makes bytes from 0x80 up compare above every ASCII byte.
unsigned char folded(char c) { return static_cast<unsigned char>(lowerAscii(c)); }

}  // namespace

bool foldedLess(std::string_view a, std::string_view b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                      [](char x, char y) { return folded(x) < folded(y); });
}

bool foldedStartsWith(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), text.begin(),
                    [](char x, char y) { return folded(x) == folded(y); });
}

WordList::WordList(std::span<const std::string_view> words) : words_(words.begin(), words.end()) {
  byFolded_.resize(words_.size());
  for (std::size_t i = 0; i < byFolded_.size(); ++i) {
    byFolded_[i] = i;
  }
  // The sort is stable, so words that are alike once folded keep the order they were given in.
  std::stable_sort(byFolded_.begin(), byFolded_.end(), [this](std::size_t a, std::size_t b) {
    return foldedLess(words_[a], words_[b]);
  });
}

std::pair<std::size_t, std::size_t> WordList::range(std::string_view prefix) const {
  // Words that begin with the prefix are never less than it, and they stand together right after
  // the words that are, so the walk from the first one stops at the first word that does not
  // match.
  const auto first = std::partition_point(byFolded_.begin(), byFolded_.end(), [&](std::size_t i) {
    return foldedLess(words_[i], prefix);
  });
  auto last = first;
  while (last != byFolded_.end() && foldedStartsWith(words_[*last], prefix)) {
    ++last;
  }
  return {static_cast<std::size_t>(first - byFolded_.begin()),
          static_cast<std::size_t>(last - byFolded_.begin())};
}

bool WordList::known(std::string_view word) const {
  const auto [first, last] = range(word);
  for (std::size_t i = first; i < last; ++i) {
    // A word in the range that is as long as `word` equals it once folded, so 'LS' is known when
    // 'ls' was given.
    if (words_[byFolded_[i]].size() == word.size()) {
      return true;
    }
  }
  return false;
}

std::vector<std::string> WordList::startingWith(std::string_view prefix) const {
  const auto [first, last] = range(prefix);
  std::vector<std::size_t> found(byFolded_.begin() + static_cast<std::ptrdiff_t>(first),
                                 byFolded_.begin() + static_cast<std::ptrdiff_t>(last));
  std::sort(found.begin(), found.end());
  std::vector<std::string> words;
  words.reserve(found.size());
  for (const std::size_t i : found) {
    words.push_back(words_[i]);
  }
  return words;
}

std::string_view WordList::onlyExtension(std::string_view prefix) const {
  const auto [first, last] = range(prefix);
  if (last - first != 1) {
    return {};
  }
  // The extension keeps the word's own case: with 'List' and 'load', the prefix 'li' gives 'st'.
  return std::string_view(words_[byFolded_[first]]).substr(prefix.size());
}

}  // namespace cmdcode::editing
