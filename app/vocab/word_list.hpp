#pragma once

#include <cstdint>
#include <cstdio>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace cmdcode::vocab {

// One input, read whole: a named file, or standard input as "<stdin>".
struct Source {
  std::string name;
  std::string text;
};

// One word of a vocabulary and where it was written. The text points into
// its source's text.
struct Word {
  std::string_view text;
  std::uint32_t source;
  std::uint32_t line;
};

// The words of every source, in input order. Sources never move once read,
// so the words may point into them.
struct WordList {
  std::deque<Source> sources;
  std::vector<Word> words;
};

// Reads `file` to its end into `source.text`; false on a read error, with
// errno telling why.
bool readWhole(std::FILE* file, Source& source);

// Appends the words of sources[index] to `list.words`. A line ends at LF,
// and a CR right before it (or before the end of the text) belongs to the
// line end, not to the word. Lines made only of blanks and tabs, and lines
// whose first character past those is '#', hold no word. Every other line is
// one word, byte for byte, blanks included.
void splitWords(WordList& list, std::uint32_t index);

}  // namespace cmdcode::vocab
