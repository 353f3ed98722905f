#include "word_list.hpp"

#include <cerrno>

namespace cmdcode::vocab {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

bool holdsNoWord(std::string_view line) {
  std::size_t first = 0;
  while (first < line.size() && isBlank(line[first])) ++first;
  return first == line.size() || line[first] == '#';
}

}  // namespace

bool readWhole(std::FILE* file, Source& source) {
  char chunk[1 << 16];
  errno = 0;
  for (;;) {
    const std::size_t got = std::fread(chunk, 1, sizeof chunk, file);
    source.text.append(chunk, got);
    if (got < sizeof chunk) {
      if (std::ferror(file)) {
        if (errno == 0) errno = EIO;
        return false;
      }
      return true;
    }
  }
}

void splitWords(WordList& list, std::uint32_t index) {
  const std::string_view text = list.sources[index].text;
  std::uint32_t lineNumber = 0;
  std::size_t start = 0;
  while (start < text.size()) {
    ++lineNumber;
    std::size_t end = text.find('\n', start);
    const std::size_t next = end == std::string_view::npos ? text.size() : end + 1;
    if (end == std::string_view::npos) end = text.size();
    if (end > start && text[end - 1] == '\r') --end;
    const std::string_view line = text.substr(start, end - start);
    if (!holdsNoWord(line)) list.words.push_back({line, index, lineNumber});
    start = next;
  }
}

}  // namespace cmdcode::vocab
