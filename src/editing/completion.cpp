/*
 * Finds the word Tab completes, the start all candidates share, and the listing shown when there
 * are several. commonStart first narrows a byte prefix against each candidate, then steps it back
 * with previousBoundary until it ends on a character boundary in every candidate. listInColumns
 * sorts the candidates, measures each through shownText, and fills the columns top to bottom.
 */
#include "editing/completion.hpp"

#include <algorithm>

#include "editing/char_boundaries.hpp"
#include "editing/line_view.hpp"

namespace cmdcode::editing {
namespace {

// Blanks between the columns of a listing.
constexpr int kColumnGap = 2;

}  // namespace

std::size_t completedWordStart(std::string_view line, std::size_t cursor) {
  // Only the text before the cursor counts: for "git  che" with the cursor at 8, the last blank is
  // at 4, so the word starts at 5.
  const std::size_t blank = line.substr(0, cursor).find_last_of(" \t");
  return blank == std::string_view::npos ? 0 : blank + 1;
}

std::string commonStart(const std::vector<std::string>& candidates) {
  if (candidates.empty()) {
    return {};
  }
  std::string_view common = candidates.front();
  for (const std::string& candidate : candidates) {
    // Each pass keeps what matches so far and stops at the shorter string: "commit" then "config"
    // leave "co".
    const auto differ =
        std::mismatch(common.begin(), common.end(), candidate.begin(), candidate.end());
    common = common.substr(0, static_cast<std::size_t>(differ.first - common.begin()));
  }
  // A character cut in two, or parted from its marks, is no start of any.
  std::size_t end = common.size();
  const auto wholeInAll = [&] {
    return std::all_of(candidates.begin(), candidates.end(), [&](const std::string& candidate) {
      return alignedBoundary(candidate, end) == end;
    });
  };
  // A byte prefix can end inside a multibyte character, or between a character and its marks in
  // one candidate, so it is stepped back one character at a time until every candidate agrees.
  while (end > 0 && !wholeInAll()) {
    end = previousBoundary(common, end);
  }
  return std::string(common.substr(0, end));
}

std::string listInColumns(std::vector<std::string> candidates, int width) {
  std::sort(candidates.begin(), candidates.end());
  std::vector<ShownText> shown;
  shown.reserve(candidates.size());
  int widest = 0;
  for (const std::string& candidate : candidates) {
    shown.push_back(shownText(candidate));
    widest = std::max(widest, shown.back().columns);
  }
  const int columnWidth = widest + kColumnGap;
  // A candidate wider than the row still gets one column; width 80 with widest 10 gives columns of
  // 12, so 6 of them.
  const std::size_t columns = static_cast<std::size_t>(std::max(1, width / columnWidth));
  // Rounds up: 13 candidates in 6 columns take 3 rows.
  const std::size_t rows = (shown.size() + columns - 1) / columns;
  std::string out;
  for (std::size_t row = 0; row < rows; ++row) {
    // Stepping by `rows` reads down the columns: with 3 rows, row 0 shows candidates 0, 3, 6, 9
    // and 12.
    for (std::size_t at = row; at < shown.size(); at += rows) {
      out += shown[at].text;
      // The last candidate on a row gets no padding, so rows carry no trailing blanks.
      if (at + rows < shown.size()) {
        out.append(static_cast<std::size_t>(columnWidth - shown[at].columns), ' ');
      }
    }
    out += "\r\n";
  }
  return out;
}

}  // namespace cmdcode::editing
