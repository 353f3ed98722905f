#include "editing/char_boundaries.hpp"

#include "editing/char_width.hpp"

namespace cmdcode::editing {
namespace {

// The longest well-formed sequence: a lead and three continuation bytes.
constexpr std::size_t kLongestSequence = 4;

// Whether a zero-width mark, which joins the character before it, starts at
// `at` (a byte that starts no character never joins anything).
bool markAt(std::string_view line, std::size_t at) {
  const chars::Utf8Char c = chars::decodeUtf8(line.substr(at));
  return c.point != chars::kInvalid && c.point >= 0x20 && chars::columnsOf(c.point) == 0;
}

// Where the code point, or the broken byte, that holds the byte before `at`
// begins. A byte that is no continuation byte always begins one: it can be
// nothing but a lead or a broken byte. A continuation byte belongs to the
// nearest such byte before it when that byte leads a well-formed sequence
// reaching this far; otherwise it stands alone.
std::size_t codePointStartBefore(std::string_view line, std::size_t at) {
  const std::size_t last = at - 1;
  std::size_t lead = last;
  while (lead > 0 && last - lead < kLongestSequence - 1 &&
         chars::isContinuation(static_cast<unsigned char>(line[lead]))) {
    --lead;
  }
  if (lead == last || chars::isContinuation(static_cast<unsigned char>(line[lead]))) {
    return last;
  }
  const chars::Utf8Char c = chars::decodeUtf8(line.substr(lead));
  const bool reaches =
      c.point != chars::kInvalid && lead + static_cast<std::size_t>(c.length) > last;
  return reaches ? lead : last;
}

}  // namespace

std::size_t nextBoundary(std::string_view line, std::size_t at) {
  if (at >= line.size()) {
    return line.size();
  }
  at += static_cast<std::size_t>(chars::decodeUtf8(line.substr(at)).length);
  while (at < line.size() && markAt(line, at)) {
    at += static_cast<std::size_t>(chars::decodeUtf8(line.substr(at)).length);
  }
  return at;
}

// Back over the marks to the character they join; marks at the line's start
// join nothing and are a character of their own.
std::size_t previousBoundary(std::string_view line, std::size_t at) {
  if (at > line.size()) {
    at = line.size();
  }
  if (at == 0) {
    return 0;
  }
  do {
    at = codePointStartBefore(line, at);
  } while (at > 0 && markAt(line, at));
  return at;
}

std::size_t alignedBoundary(std::string_view line, std::size_t at) {
  if (at >= line.size()) {
    return line.size();
  }
  const std::size_t start = previousBoundary(line, at + 1);
  return start == at ? at : nextBoundary(line, start);
}

std::string_view cutToCapacity(std::string_view text, std::size_t capacity) {
  std::size_t end = 0;
  for (std::size_t next; end < text.size() && (next = nextBoundary(text, end)) <= capacity;) {
    end = next;
  }
  return text.substr(0, end);
}

}  // namespace cmdcode::editing
