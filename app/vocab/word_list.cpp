#include "word_list.hpp"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

#include "cmdcode/text.hpp"
#include "large_pages.hpp"

namespace cmdcode::vocab {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

bool holdsNoWord(const char* line, const char* end) {
  while (line < end && isBlank(*line)) {
    ++line;
  }
  return line == end || *line == '#';
}

// The end of the line that starts at `at`: its LF, or the end of the text.
// Most words are short: the first bytes are looked at one by one, which is
// quicker than a call for them.
const char* lineEnd(const char* at, const char* end) {
  constexpr std::ptrdiff_t kNear = 24;
  const char* near = end - at > kNear ? at + kNear : end;
  for (; at < near; ++at) {
    if (*at == '\n') {
      return at;
    }
  }
  if (at == end) {
    return end;
  }
  const void* found = std::memchr(at, '\n', static_cast<std::size_t>(end - at));
  return found != nullptr ? static_cast<const char*>(found) : end;
}

// The size of the rest of a file, where it has one; 0 when it cannot be had.
std::size_t restOf(std::FILE* file) {
  const long here = std::ftell(file);
  if (here < 0 || std::fseek(file, 0, SEEK_END) != 0) {
    return 0;
  }
  const long end = std::ftell(file);
  std::fseek(file, here, SEEK_SET);
  return end > here ? static_cast<std::size_t>(end - here) : 0;
}

// Of a line longer than kLongestLine, the bytes kept: enough that the line
// is still too long once a CR before its LF is taken off.
constexpr std::size_t kKeptOfLongLine = kLongestLine + 2;

// Cuts the lines of a text read piece by piece, as each piece comes, to
// kKeptOfLongLine bytes, so that an endless line stops taking room.
class LineBound {
 public:
  // The bytes from `from` to `size` have just been read; returns how many of
  // the text are kept.
  std::size_t keep(char* bytes, std::size_t from, std::size_t size) {
    if (cutting_) {
      // The rest of a cut line up to its LF goes.
      const void* lf = std::memchr(bytes + from, '\n', size - from);
      if (lf == nullptr) {
        return from;
      }
      const auto at = static_cast<std::size_t>(static_cast<const char*>(lf) - bytes);
      std::memmove(bytes + from, bytes + at, size - at);
      size = from + (size - at);
      cutting_ = false;
    }
    const std::size_t lastLf = std::string_view(bytes + from, size - from).rfind('\n');
    if (lastLf != std::string_view::npos) {
      lineStart_ = from + lastLf + 1;
    }
    if (size - lineStart_ > kKeptOfLongLine) {
      size = lineStart_ + kKeptOfLongLine;
      cutting_ = true;
    }
    return size;
  }

 private:
  std::size_t lineStart_ = 0;  // where the line still open starts
  bool cutting_ = false;       // the bytes up to the next LF are dropped
};

}  // namespace

const Source& WordList::sourceOf(std::uint32_t word) const {
  const auto after =
      std::upper_bound(sources.begin(), sources.end(), word,
                       [](std::uint32_t w, const Source& source) { return w < source.endWord; });
  return *after;
}

bool readWhole(std::FILE* file, Source& source) {
  constexpr std::size_t kChunk = 1 << 16;
  std::unique_ptr<char[]> bytes;
  std::size_t size = 0;
  std::size_t room = 0;
  // Room that is not filled with zeros first: the read fills it.
  const auto makeRoom = [&](std::size_t wanted) {
    auto larger = std::make_unique_for_overwrite<char[]>(wanted);
    adviseLargePages(larger.get(), wanted);
    if (size > 0) {
      std::memcpy(larger.get(), bytes.get(), size);
    }
    bytes = std::move(larger);
    room = wanted;
  };
  LineBound bound;
  errno = 0;
  for (bool first = true;; first = false) {
    if (room == size) {
      makeRoom(std::max(2 * room, size + kChunk));
    }
    const std::size_t wanted = room - size;
    const std::size_t got = std::fread(bytes.get() + size, 1, wanted, file);
    size = bound.keep(bytes.get(), size, size + got);
    if (got < wanted) {
      if (std::ferror(file) != 0) {
        if (errno == 0) {
          errno = EIO;
        }
        return false;
      }
      source.bytes = std::move(bytes);
      source.text = std::string_view(source.bytes.get(), size);
      return true;
    }
    // Asked only once the file has given data: a folder opens, but fails
    // here. With the size of the rest known, the whole file is read in
    // place, with a byte more for the read that finds its end.
    if (first) {
      if (const std::size_t rest = restOf(file); size + rest + 1 > room) {
        makeRoom(size + rest + 1);
      }
      errno = 0;
    }
  }
}

void splitWords(WordList& list, std::uint32_t index) {
  Source& source = list.sources[index];
  const char* const text = source.text.data();
  const char* const end = text + source.text.size();
  const auto lines = static_cast<std::size_t>(std::count(text, end, '\n')) + 1;
  list.spans.reserve(list.spans.size() + lines);
  list.codes.reserve(list.codes.size() + lines);
  adviseLargePages(list.spans.data(), list.spans.capacity() * sizeof(WordSpan));
  adviseLargePages(list.codes.data(), list.codes.capacity() * sizeof(std::int32_t));
  source.firstWord = list.size();
  for (const char* line = text; line < end;) {
    const char* const lf = lineEnd(line, end);
    const char* wordEnd = lf;
    if (wordEnd > line && wordEnd[-1] == '\r') {
      --wordEnd;
    }
    if (static_cast<std::size_t>(wordEnd - line) > kLongestLine) {
      source.longLines.push_back(static_cast<std::uint32_t>(line - text));
    } else if (!holdsNoWord(line, wordEnd)) {
      list.spans.push_back(
          {static_cast<std::uint32_t>(line - text), static_cast<std::uint32_t>(wordEnd - line)});
      list.codes.push_back(
          commandCode(std::string_view(line, static_cast<std::size_t>(wordEnd - line))));
    }
    line = lf + 1;
  }
  source.endWord = list.size();
}

std::uint32_t LineCounter::lineAt(std::uint32_t start) {
  line_ += static_cast<std::uint32_t>(
      std::count(text_.begin() + static_cast<std::ptrdiff_t>(counted_),
                 text_.begin() + static_cast<std::ptrdiff_t>(start), '\n'));
  counted_ = start;
  return line_;
}

}  // namespace cmdcode::vocab
