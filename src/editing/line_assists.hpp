// What helps the user type a line beyond editing keys: completion of the
// word at the cursor, the program's words (completed, hinted, shown in a
// style of the program's choice). Internal to the library.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "editing/word_list.hpp"

namespace cmdcode::editing {

// The program's completion: given the line and the cursor (bytes before
// it), the candidates for the word that ends at the cursor.
using Completer =
    std::function<std::vector<std::string>(std::string_view line, std::size_t cursor)>;

// What a read is given; every part may be missing. The views stay valid for
// the read (they are the session's).
struct LineAssists {
  const Completer* complete = nullptr;  // nullptr or empty: none
  const WordList* words = nullptr;      // nullptr or empty: none
  // Escape sequences (SGR) that begin the look of a known word and of the
  // hint; empty: known words are shown plain, and no hint is shown, as a
  // hint that looks like the line would pass for typed text.
  std::string_view wordLook;
  std::string_view hintLook;
};

}  // namespace cmdcode::editing
