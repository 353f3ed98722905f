// The history's calls: the process's one history, which every line read
// recalls from, and its file.
#include <algorithm>
#include <climits>
#include <string>

#include "cmdcode/console.hpp"
#include "editing/char_boundaries.hpp"
#include "editing/history_file.hpp"
#include "editing/line_session.hpp"

namespace cmdcode {
namespace {

editing::LineHistory& lines() { return editing::lineSession().history; }

// The console is one object that the program shares; so is its last failure.
std::string& lastFailure() {
  static std::string failure;
  return failure;
}

int asInt(std::size_t count) { return static_cast<int>(std::min<std::size_t>(count, INT_MAX)); }

}  // namespace

// NOLINTBEGIN(readability-convert-member-functions-to-static): Console's public API stays
void Console::addHistory(std::string_view entry) {
  lines().add(editing::cutToCapacity(entry, editing::LineHistory::kEntryLimit));
}

void Console::clearHistory() noexcept { lines().clear(); }

std::vector<std::string> Console::history() const {
  std::vector<std::string> entries;
  entries.reserve(lines().size());
  for (std::size_t i = 0; i < lines().size(); ++i) {
    entries.push_back(lines().at(i));
  }
  return entries;
}

int Console::historySize() const noexcept { return asInt(lines().bound()); }

int Console::historyCount() const noexcept { return asInt(lines().size()); }

bool Console::loadHistory(std::string_view path) {
  return editing::loadHistoryFile(lines(), std::string(path), lastFailure());
}

bool Console::saveHistory(std::string_view path) {
  return editing::saveHistoryFile(lines(), std::string(path), lastFailure());
}

std::string Console::historyFailure() const { return lastFailure(); }
// NOLINTEND(readability-convert-member-functions-to-static)

}  // namespace cmdcode
