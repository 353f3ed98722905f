// The nearest words by edit distance, for a "did you mean".
#include <algorithm>
#include <cstddef>
#include <string_view>
#include <utility>
#include <vector>

#include "cmdcode/text.hpp"
#include "text/utf8.hpp"

namespace cmdcode {
namespace {

// The characters of `text`, ASCII letters lower-cased.
std::vector<char32_t> foldedCharacters(std::string_view text) {
  std::vector<char32_t> characters;
  characters.reserve(text.size());
  while (!text.empty()) {
    const chars::Utf8Char c = chars::decodeUtf8(text);
    // A byte that starts no character is itself, apart from every character.
    const char32_t point =
        c.point == chars::kInvalid ? 0x110000 + static_cast<unsigned char>(text[0]) : c.point;
    characters.push_back(point >= 'A' && point <= 'Z' ? point + ('a' - 'A') : point);
    text.remove_prefix(static_cast<std::size_t>(c.length));
  }
  return characters;
}

// The optimal string alignment distance of `a` and `b`, or more than `bound`
// once it is sure to be: only a band of the table `bound` wide either side
// of its diagonal can hold a distance within the bound.
std::size_t editDistance(const std::vector<char32_t>& a, const std::vector<char32_t>& b,
                         std::size_t bound) {
  const std::size_t n = a.size();
  const std::size_t m = b.size();
  if ((n > m ? n - m : m - n) > bound) {
    return bound + 1;
  }
  const std::size_t beyond = bound + 1;
  // Three rows of the table: i - 2, i - 1 and i.
  std::vector<std::size_t> older(m + 1, beyond);
  std::vector<std::size_t> previous(m + 1);
  std::vector<std::size_t> current(m + 1, beyond);
  for (std::size_t j = 0; j <= m; ++j) {
    previous[j] = std::min(j, beyond);
  }
  for (std::size_t i = 1; i <= n; ++i) {
    std::fill(current.begin(), current.end(), beyond);
    current[0] = std::min(i, beyond);
    const std::size_t from = i > bound ? i - bound : 1;
    const std::size_t to = std::min(m, i + bound);
    std::size_t rowBest = current[0];
    for (std::size_t j = from; j <= to; ++j) {
      const std::size_t cost = a[i - 1] == b[j - 1] ? 0 : 1;
      std::size_t d = std::min({previous[j] + 1, current[j - 1] + 1, previous[j - 1] + cost});
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) {
        d = std::min(d, older[j - 2] + 1);
      }
      current[j] = std::min(d, beyond);
      rowBest = std::min(rowBest, current[j]);
    }
    if (rowBest > bound) {
      return beyond;
    }
    std::swap(older, previous);
    std::swap(previous, current);
  }
  return previous[m];
}

}  // namespace

std::vector<std::string_view> nearestWords(std::string_view word,
                                           std::span<const std::string_view> words,
                                           int maxDistance) {
  if (maxDistance < 0) {
    return {};
  }
  const auto bound = static_cast<std::size_t>(maxDistance);
  const std::vector<char32_t> typed = foldedCharacters(word);
  std::vector<std::pair<std::size_t, std::size_t>> found;  // distance, index
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::size_t distance = editDistance(typed, foldedCharacters(words[i]), bound);
    if (distance <= bound) {
      found.emplace_back(distance, i);
    }
  }
  std::sort(found.begin(), found.end());
  std::vector<std::string_view> nearest;
  nearest.reserve(found.size());
  for (const auto& [distance, index] : found) {
    nearest.push_back(words[index]);
  }
  return nearest;
}

}  // namespace cmdcode
