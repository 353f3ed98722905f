#pragma once

#include <cstdint>
#include <cstdio>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace cmdcode::vocab {

// One input, read whole: a named file, or standard input as "<stdin>".
struct Source {
  std::string name;
  std::string_view text;  // in `bytes`
  std::unique_ptr<char[]> bytes;
  std::uint32_t firstWord = 0;  // the list index of its first word
  std::uint32_t endWord = 0;    // and one past its last
  int readError = 0;            // the errno value when it could not be read
  // Where each line longer than kLongestLine starts in `text`: its word is
  // skipped. Only its first bytes are kept (see readWhole).
  std::vector<std::uint32_t> longLines;
};

// Where a word stands in its source's text.
struct WordSpan {
  std::uint32_t start;
  std::uint32_t length;
};

// The words of every source, in input order, kept small for lists of
// millions: where each stands in its source, and its code.
struct WordList {
  std::deque<Source> sources;
  std::vector<WordSpan> spans;
  std::vector<std::int32_t> codes;

  std::uint32_t size() const { return static_cast<std::uint32_t>(spans.size()); }
  // The source of a word, by a search over the sources' ranges.
  const Source& sourceOf(std::uint32_t word) const;
  std::string_view text(std::uint32_t word) const { return text(sourceOf(word), word); }
  std::string_view text(const Source& source, std::uint32_t word) const {
    return source.text.substr(spans[word].start, spans[word].length);
  }
};

// The longest source the list indexes: positions are 32-bit.
inline constexpr std::size_t kLargestSource = UINT32_MAX;

// The longest line that holds a word, line end excluded. A word is a name
// in a header, far shorter; the bound keeps an endless line (/dev/zero) from
// taking memory without end.
inline constexpr std::size_t kLongestLine = 4096;

// Reads `file` to its end into `source.text`; false on a read error, with
// errno telling why. Of a line longer than kLongestLine only the first
// kLongestLine + 2 bytes are kept (one more than the limit even when the
// last is a CR that would belong to the line end), so that an endless line
// takes bounded memory; splitWords then skips the line whole.
bool readWhole(std::FILE* file, Source& source);

// Appends the words of sources[index] to the list, with their codes. A line
// ends at LF, and a CR right before it (or before the end of the text)
// belongs to the line end, not to the word. Lines made only of blanks and
// tabs, and lines whose first character past those is '#', hold no word.
// Every other line is one word, byte for byte, blanks included, unless it is
// longer than kLongestLine: then it is listed in `longLines` and skipped.
void splitWords(WordList& list, std::uint32_t index);

// Line numbers of a source's words, counted on as the words are visited in
// order, so that a whole list costs one pass over its text.
class LineCounter {
 public:
  explicit LineCounter(const Source& source) : text_(source.text) {}
  std::uint32_t lineAt(std::uint32_t start);

 private:
  std::string_view text_;
  std::size_t counted_ = 0;  // the text before this holds line - 1 line ends
  std::uint32_t line_ = 1;
};

}  // namespace cmdcode::vocab
