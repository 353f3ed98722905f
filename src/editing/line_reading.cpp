#include "editing/line_reading.hpp"

#include <string>

#include "editing/line_screen.hpp"

namespace cmdcode::editing {

ReadEnd readLine(LineEditor& editor, KeySource& keys, ScreenSink& screen, Prompt prompt) {
  LineScreen row(screen, prompt);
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

}  // namespace cmdcode::editing
