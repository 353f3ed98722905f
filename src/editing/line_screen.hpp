// The row the line editor is shown on: the prompt, then the line. The line
// takes one row; a line longer than the room scrolls sideways within it.
// Drawing moves the cursor relative to where it stands, so a prompt the
// console did not write stays on the screen. Escape sequences are xterm's
// (ECMA-48): CUU (CSI n A), CUB (CSI n D), EL (CSI K), ED (CSI J) and CUP
// (CSI H). Internal to the library.
#pragma once

#include <string>
#include <string_view>

#include "editing/line_editor.hpp"
#include "editing/line_view.hpp"
#include "editing/screen_sink.hpp"

namespace cmdcode::editing {

class LineScreen {
 public:
  // `prompt` stands before the cursor already; it is written again only by
  // the redraws.
  LineScreen(ScreenSink& sink, std::string_view prompt);

  // The line as it is now, drawn over what was shown.
  void update(const LineEditor& editor);

  // Prompt and line again on the cursor's row, from its first column, after
  // `before`.
  void redraw(const LineEditor& editor, std::string before = {});

  // Ctrl+L: the screen cleared, prompt and line on its first row.
  void clearScreen(const LineEditor& editor);

  // After a change of width the cursor's row may have been reflowed (tmux,
  // VTE and most terminals join and split rows to the new width; xterm and
  // the Linux console cut them). `column` is the cursor's column as the
  // terminal reports it now (from 0), or -1 when it did not say: a reflowed
  // row has put the cursor below the row's start, as many rows as the new
  // width makes of the columns before it.
  void resized(const LineEditor& editor, int column);

  // The whole line, as the terminal's own echo would leave it, and the
  // cursor on the next row.
  void finish(std::string_view line);

  // The whole line and the control key after it, as the terminal's own
  // echo would show them; the cursor stays after them.
  void finishWithControl(std::string_view line, std::string_view echo);

  void bell();

 private:
  // Moves the cursor back to the first column after the prompt.
  std::string backToLineStart() const;
  void measure();
  void draw(const LineEditor& editor, std::string& out);
  void showWhole(std::string_view line, std::string_view after);

  ScreenSink& sink_;
  std::string prompt_;
  int width_ = 80;
  int promptColumns_ = 0;
  int cursorColumn_ = 0;  // from the first column after the prompt
  LineView view_;
};

}  // namespace cmdcode::editing
