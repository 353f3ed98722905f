// What of the line an editor holds stands out on the screen: the program's
// words in their look, the hint after the line. Internal to the library.
#pragma once

#include "editing/line_editor.hpp"
#include "editing/line_view.hpp"

namespace cmdcode::editing {

// Nothing stands out while a search shows its label.
LineLooks looksOf(const LineEditor& editor);

}  // namespace cmdcode::editing
