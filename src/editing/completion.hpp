// What Tab works with: the word it completes, the candidates' common start,
// and their listing in columns as readline lays it out. Internal to the
// library.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace cmdcode::editing {

// Where the word that ends at `cursor` begins: after the last blank (space
// or tab) before the cursor, or at the line's start. Candidates replace the
// line from there to the cursor.
std::size_t completedWordStart(std::string_view line, std::size_t cursor);

// The longest start, in whole characters, that every candidate has.
std::string commonStart(const std::vector<std::string>& candidates);

// Past this many candidates the listing asks first, as readline does.
inline constexpr std::size_t kListWithoutAsking = 100;

// The candidates sorted and laid out down columns on rows `width` wide,
// each column as wide as the widest candidate and two blanks, as many
// columns as fit (one at least); each row ends in CR LF. Controls are shown
// as ^X, never written as they are.
std::string listInColumns(std::vector<std::string> candidates, int width);

}  // namespace cmdcode::editing
