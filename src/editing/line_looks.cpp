/*
 * Works out what stands out on the line. With no words, an empty word list or a search label
 * showing, nothing does. Otherwise the hint and both looks come from the assists, and, when a word
 * look is set, the byte range of each known blank-separated word is kept.
 */
#include "editing/line_looks.hpp"

#include <string_view>

namespace cmdcode::editing {

LineLooks looksOf(const LineEditor& editor) {
  LineLooks looks;
  const LineAssists& assists = editor.assists();
  if (assists.words == nullptr || assists.words->empty() || !editor.label().empty()) {
    return looks;
  }
  looks.hint = editor.hint();
  looks.hintLook = assists.hintLook;
  looks.wordLook = assists.wordLook;
  if (looks.wordLook.empty()) {
    return looks;
  }
  // Every word between blanks that is one of the program's.
  const std::string_view line = editor.line();
  std::size_t at = 0;
  // Ranges are bytes from start to past the end: "ls  -l" gives (0,2) and (4,6) when both words
  // are known.
  while ((at = line.find_first_not_of(" \t", at)) != std::string_view::npos) {
    std::size_t end = line.find_first_of(" \t", at);
    if (end == std::string_view::npos) {
      end = line.size();
    }
    if (assists.words->known(line.substr(at, end - at))) {
      looks.words.emplace_back(at, end);
    }
    at = end;
  }
  return looks;
}

}  // namespace cmdcode::editing
