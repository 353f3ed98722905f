// The words a program handed the console: what Tab completes the first word
// to, what the hint offers, and what is shown in the word style. They are
// compared as command codes compare them, ASCII letters in either case
// alike. Internal to the library.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace cmdcode::editing {

class WordList {
 public:
  WordList() = default;
  explicit WordList(std::span<const std::string_view> words);

  bool empty() const { return words_.empty(); }

  // Whether `word` is one of the words.
  bool known(std::string_view word) const;

  // The words that begin with `prefix`, in the order they were given.
  std::vector<std::string> startingWith(std::string_view prefix) const;

  // What the one word that begins with `prefix` adds to it; empty when no
  // word or more than one begins with it, or `prefix` is the word itself.
  std::string_view onlyExtension(std::string_view prefix) const;

 private:
  // The positions in byFolded_ of the words that begin with `prefix`.
  std::pair<std::size_t, std::size_t> range(std::string_view prefix) const;

  std::vector<std::string> words_;
  // Indexes of words_, ordered by the words with letters lower-cased, so
  // that a key's look-up costs a search, not a pass over every word.
  std::vector<std::size_t> byFolded_;
};

// `a` and `b` with ASCII letters lower-cased: less than, and begins with.
bool foldedLess(std::string_view a, std::string_view b);
bool foldedStartsWith(std::string_view text, std::string_view prefix);

}  // namespace cmdcode::editing
