#include "word_list.hpp"

#include <algorithm>
#include <cerrno>
#include <exception>

namespace cmdcode::vocab {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

bool holdsNoWord(std::string_view line) {
  std::size_t first = 0;
  while (first < line.size() && isBlank(line[first])) ++first;
  return first == line.size() || line[first] == '#';
}

// Room for the rest of a file, from its size where it has one, saves the
// copies of a growing text. Only a hint: a size that cannot be had, or
// reserved, is ignored.
void reserveRest(std::FILE* file, std::string& text) {
  const long here = std::ftell(file);
  if (here < 0 || std::fseek(file, 0, SEEK_END) != 0) return;
  const long end = std::ftell(file);
  std::fseek(file, here, SEEK_SET);
  if (end <= here) return;
  try {
    text.reserve(text.size() + static_cast<std::size_t>(end - here));
  } catch (const std::exception&) {
  }
}

}  // namespace

bool readWhole(std::FILE* file, Source& source) {
  char chunk[1 << 16];
  errno = 0;
  for (bool first = true;; first = false) {
    const std::size_t got = std::fread(chunk, 1, sizeof chunk, file);
    source.text.append(chunk, got);
    if (got < sizeof chunk) {
      if (std::ferror(file)) {
        if (errno == 0) errno = EIO;
        return false;
      }
      return true;
    }
    // Asked only once the file has given data: a folder opens, but fails here.
    if (first) {
      reserveRest(file, source.text);
      errno = 0;
    }
  }
}

void splitWords(WordList& list, std::uint32_t index) {
  const std::string_view text = list.sources[index].text;
  const auto lines = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
  list.words.reserve(list.words.size() + lines);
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
