#include "editing/line_reading.hpp"

#include <string>

#include "editing/line_screen.hpp"
#include "editing/printed_above.hpp"

namespace cmdcode::editing {
namespace {

ReadEnd readKeys(LineEditor& editor, KeySource& keys, LineScreen& row) {
  bool stale = false;
  bool refused = false;
  for (;;) {
    if (!keys.holdsInput()) {
      // Keys that came together (a paste, a held key) are shown once, and
      // those of them refused ring once.
      if (stale && !keys.inputReady()) {
        row.update(editor);
        stale = false;
      }
      if (refused && !keys.inputReady()) {
        row.bell();
        refused = false;
      }
      const Wake wake = keys.wait();
      if (wake.reason == Wake::Reason::resized) {
        row.resized(editor, wake.cursorColumn);
        continue;
      }
      if (wake.reason == Wake::Reason::failed) {
        return ReadEnd::failed;
      }
      if (wake.reason == Wake::Reason::printed) {
        // Drawn with the line as it is now, what came before included.
        for (const std::string& text : printedAbove().take()) {
          row.printAbove(editor, text);
          stale = false;
        }
        continue;
      }
    }
    const keys::Key key = keys.next();
    if (key.kind == keys::KeyKind::end) {
      return ReadEnd::endOfInput;
    }
    switch (const Outcome outcome = editor.apply(key)) {
      case Outcome::editing:
        stale = true;
        break;
      case Outcome::refused:
        refused = true;
        break;
      case Outcome::accepted:
        row.finish(editor);
        return ReadEnd::accepted;
      case Outcome::endOfInput:
        return ReadEnd::endOfInput;
      case Outcome::interrupt:
      case Outcome::quit: {
        const bool interrupt = outcome == Outcome::interrupt;
        row.finishWithControl(editor.line(), interrupt ? "^C" : "^\\");
        keys.raise(interrupt ? SignalKey::interrupt : SignalKey::quit);
        // The program lives on: as the terminal does, forget the line.
        editor.clearLine();
        row.redraw(editor, "\r\n");
        stale = false;
        break;
      }
      case Outcome::suspend:
        row.update(editor);
        keys.raise(SignalKey::suspend);
        row.redraw(editor);
        stale = false;
        break;
      case Outcome::clearScreen:
        row.clearScreen(editor);
        stale = false;
        break;
      case Outcome::listCompletions:
        row.listCompletions(editor);
        stale = false;
        break;
      case Outcome::askToList:
        row.ask(editor, "Display all " + std::to_string(editor.completions().size()) +
                            " possibilities? (y or n)");
        stale = false;
        break;
    }
  }
}

}  // namespace

ReadEnd readLine(LineEditor& editor, KeySource& keys, ScreenSink& screen, Prompt prompt) {
  LineScreen row(screen, prompt);
  if (editor.secret()) {
    row.hide(editor.mask());
  }
  // Text printed while the read goes on is drawn above it; what is printed
  // after the reader lets go waits for the console, which writes it after
  // the line.
  printedAbove().attach(&keys);
  const ReadEnd end = readKeys(editor, keys, row);
  printedAbove().attach(nullptr);
  return end;
}

}  // namespace cmdcode::editing
