// The rows the line editor is shown on: the prompt, then the line, wrapped
// over as many rows as it needs as the terminal wraps it. A change writes
// only what changed: from the first character that differs to the end of
// the line, and the cursor moved relative to where it stands, so that a
// prompt the console did not write stays on the screen. Escape sequences are
// xterm's (ECMA-48): CUU, CUD, CUF, CUB (CSI n A, B, C, D), ED (CSI J,
// CSI 1 J, CSI 2 J), EL (CSI K, CSI 2 K), RI (ESC M) and CUP (CSI H).
// Internal to the library.
#pragma once

#include <string>
#include <string_view>

#include "editing/line_editor.hpp"
#include "editing/line_reading.hpp"
#include "editing/line_view.hpp"
#include "editing/screen_sink.hpp"

namespace cmdcode::editing {

class LineScreen {
 public:
  // `prompt` stands before the cursor already. When the terminal's column
  // says that more than its text stands there, the prompt is not all the
  // console's: it is never written again, and the line keeps to the columns
  // after it.
  LineScreen(ScreenSink& sink, Prompt prompt);

  // The line as it is now, drawn over what was shown.
  void update(const LineEditor& editor);

  // Prompt and line again on the cursor's row, from its first column, after
  // `before`: the rows above are no longer the editor's (a signal's echo,
  // the shell's job messages).
  void redraw(const LineEditor& editor, std::string before = {});

  // Ctrl+L: the screen cleared, prompt and line on its first row; a prompt
  // that is not all the console's keeps its row, everything else cleared.
  void clearScreen(const LineEditor& editor);

  // After a change of width the prompt's rows may have been reflowed (tmux,
  // VTE and most terminals join and split rows to the new width; xterm and
  // the Linux console cut them). `column` is the cursor's column as the
  // terminal reports it now (from 0), or -1 when it did not say: the report
  // tells a reflow from a cut; without one, a reflow is taken.
  void resized(const LineEditor& editor, int column);

  // The whole line, as the terminal's own echo would leave it, and the
  // cursor on the row after it.
  void finish(std::string_view line);

  // The whole line and the control key after it, as the terminal's own
  // echo would show them; the cursor stays after them.
  void finishWithControl(std::string_view line, std::string_view echo);

  // The editor's whole line, its words in their look and no hint, and the
  // cursor on the row after it.
  void finish(const LineEditor& editor);

  // The editor's completions listed in columns below the line, then the
  // prompt and the line again under them.
  void listCompletions(const LineEditor& editor);

  // `question` below the line, the cursor after it, for a key to answer;
  // listCompletions goes on from there.
  void ask(const LineEditor& editor, std::string_view question);

  void bell();

  // A secret read's line: shown as `mask` (hidden_line.hpp) from now on,
  // the characters themselves never written.
  void hide(char mask);

  // `text` on the rows where the prompt and the line were, ended by a line
  // end, and both drawn again below it with the cursor where it was. A
  // prompt that is not all the console's cannot be written again: only the
  // console's part of it is, as after Ctrl+C.
  void printAbove(const LineEditor& editor, std::string_view text);

 private:
  void measureWidth();
  // Where the line begins, from the prompt and the width.
  void placePrompt();
  // Adds to `out` what shows `next` over what is shown.
  void draw(std::string& out, ShownLine next);
  void drawLine(std::string& out, const LineEditor& editor);
  // `line` as it is shown: itself, or its mask in a secret read.
  std::string shownText(std::string_view line) const;
  // Prompt and line from the prompt's first row, the cursor standing there.
  void drawAll(std::string& out, const LineEditor& editor);
  void moveTo(std::string& out, int cell);
  // After a character written in a row's last column the terminal waits to
  // wrap; moving or erasing there would act on that column.
  void settle(std::string& out);
  // The line as finish leaves it, in `out`.
  void leaveLine(std::string& out, const LineEditor& editor);
  // After the line's last cell, the cursor to the next row's start.
  void newRow(std::string& out) const;

  ScreenSink& sink_;
  std::string prompt_;
  // The column the terminal reported for a prompt that is not all ours; -1
  // when the prompt's text is all that stands before the line.
  int foreignColumn_ = -1;
  int width_ = 80;
  int lineStart_ = 0;  // the cell after the prompt
  ShownLine shown_;
  int cursor_ = 0;  // the cell the terminal's cursor stands in
  bool waitingToWrap_ = false;
  // Rows after the line may still show what was drawn before a full redraw.
  bool staleAfter_ = false;
  // A question stands below the line, the cursor after it.
  bool asking_ = false;
  // A secret read's mask (0: nothing shown); -1 when the line is shown.
  int mask_ = -1;
};

}  // namespace cmdcode::editing
