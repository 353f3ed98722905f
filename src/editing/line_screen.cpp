#include "editing/line_screen.hpp"

#include <cstddef>
#include <string>

namespace cmdcode::editing {
namespace {

// A terminal that does not tell its width is taken to have the usual one.
constexpr int kUnknownWidth = 80;

std::string csi(int count, char final) { return "\x1b[" + std::to_string(count) + final; }

// The text of a prompt without the control sequences (colours, say) that
// take no columns: CSI, its parameters and its final byte.
std::string withoutControlSequences(std::string_view text) {
  std::string plain;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\x1b' && i + 1 < text.size() && text[i + 1] == '[') {
      i += 2;
      while (i < text.size() && (text[i] < 0x40 || text[i] > 0x7E)) {
        ++i;
      }
      continue;
    }
    plain += text[i];
  }
  return plain;
}

}  // namespace

LineScreen::LineScreen(ScreenSink& sink, std::string_view prompt) : sink_(sink), prompt_(prompt) {
  measure();
}

void LineScreen::update(const LineEditor& editor) {
  std::string out = backToLineStart();
  draw(editor, out);
}

void LineScreen::redraw(const LineEditor& editor, std::string before) {
  before += "\r\x1b[J";
  before += prompt_;
  draw(editor, before);
}

void LineScreen::clearScreen(const LineEditor& editor) { redraw(editor, "\x1b[H\x1b[2J"); }

void LineScreen::resized(const LineEditor& editor, int column) {
  const int before = promptColumns_ + cursorColumn_;
  measure();
  const bool reflowed = column < 0 || column == before % width_;
  const int rowsUp = before >= width_ && reflowed ? before / width_ : 0;
  redraw(editor, rowsUp > 0 ? csi(rowsUp, 'A') : std::string());
}

void LineScreen::finish(std::string_view line) { showWhole(line, "\r\n"); }

void LineScreen::finishWithControl(std::string_view line, std::string_view echo) {
  showWhole(line, echo);
}

void LineScreen::bell() { sink_.write("\a"); }

std::string LineScreen::backToLineStart() const {
  return cursorColumn_ > 0 ? csi(cursorColumn_, 'D') : std::string();
}

void LineScreen::measure() {
  width_ = sink_.columns();
  if (width_ <= 0) {
    width_ = kUnknownWidth;
  }
  promptColumns_ = columnsOf(withoutControlSequences(prompt_)) % width_;
}

void LineScreen::draw(const LineEditor& editor, std::string& out) {
  const ShownLine shown =
      view_.show(editor.label(), editor.line(), editor.cursor(), width_ - promptColumns_);
  out += shown.text;
  out += "\x1b[K";
  if (shown.columns > shown.cursorColumn) {
    out += csi(shown.columns - shown.cursorColumn, 'D');
  }
  sink_.write(out);
  cursorColumn_ = shown.cursorColumn;
}

void LineScreen::showWhole(std::string_view line, std::string_view after) {
  std::string out = backToLineStart();
  out += "\x1b[K";
  out += shownWhole(line);
  out += after;
  sink_.write(out);
  cursorColumn_ = 0;
}

}  // namespace cmdcode::editing
