// The line editor at a console: the portable read (editing/line_reading.hpp)
// given the console's key events, its changes of size and its screen.
#include "platform/win32/console_line_reader.hpp"

#include <algorithm>
#include <deque>
#include <string>

#include "editing/key_source.hpp"
#include "editing/line_editor.hpp"
#include "editing/line_reading.hpp"
#include "editing/line_session.hpp"
#include "platform/line_delivery.hpp"
#include "platform/platform.hpp"
#include "platform/win32/console_keys.hpp"
#include "platform/win32/console_screens.hpp"
#include "platform/win32/console_text.hpp"
#include "platform/win32/raw_console.hpp"

namespace cmdcode::platform {
namespace {

using editing::LineEditor;
using editing::LineHistory;
using editing::ReadEnd;
using editing::SignalKey;
using editing::Wake;

constexpr int kControlC = 0x03;
constexpr int kControlD = 0x04;
constexpr int kReturn = 0x0D;
constexpr int kLineFeed = 0x0A;
constexpr char kEndOfInputLine[] = "\x1a";

// The program's control handlers run on a thread of their own once the
// console has sent Ctrl+C; a default one ends the process within this.
constexpr DWORD kHandlersMs = 100;

LineHistory& history() { return editing::lineSession().history; }

// Set by a thread that printed above the prompt, to end the reader's wait;
// made once, kept for the process, reset by the reader when it wakes.
HANDLE printedEvent() {
  static const HANDLE kEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  return kEvent;
}

bool isEnter(const keys::Key& key) {
  return key.kind == keys::KeyKind::byte && !key.alt &&
         (key.byte == kReturn || key.byte == kLineFeed);
}

bool mayEndRead(const keys::Key& key) {
  return isEnter(key) || (key.kind == keys::KeyKind::byte && key.byte == kControlD);
}

// The keys that came during one read after its line (the rest of a paste of
// several lines), given to the next read first: they were not typed ahead
// of it, and its discarding of type-ahead must not drop them.
std::deque<keys::Key>& keptKeys() {
  static std::deque<keys::Key> keys;
  return keys;
}

class ConsoleKeys final : public editing::KeySource {
 public:
  ConsoleKeys(HANDLE input, HANDLE output, const RawConsole& console, const LineEditor& editor)
      : input_(input), output_(output), console_(console), editor_(editor) {
    keys_.swap(keptKeys());
  }

  // What came after the line: the keys taken and not used, and those the
  // console holds now.
  std::deque<keys::Key> unreadKeys() {
    DWORD waiting = 0;
    while (GetNumberOfConsoleInputEvents(input_, &waiting) != FALSE && waiting > 0 &&
           readEvents(false)) {
    }
    return std::move(keys_);
  }

  bool holdsInput() const override { return !keys_.empty(); }

  // Only events that give a key or a change of size count: a key's release
  // that comes after it must not hold back the drawing of what it typed.
  bool inputReady() override {
    INPUT_RECORD records[64];
    DWORD count = 0;
    if (PeekConsoleInputW(input_, records, static_cast<DWORD>(std::size(records)), &count) ==
        FALSE) {
      return false;
    }
    KeyEventTranslator probe = translator_;
    for (DWORD i = 0; i < count; ++i) {
      keys::Key key;
      if (records[i].EventType == WINDOW_BUFFER_SIZE_EVENT ||
          (records[i].EventType == KEY_EVENT && probe.translate(records[i].Event.KeyEvent, key))) {
        return true;
      }
    }
    return false;
  }

  Wake wait() override {
    while (keys_.empty()) {
      const HANDLE handles[] = {input_, RawConsole::interrupted(), printedEvent()};
      const DWORD woken =
          WaitForMultipleObjects(static_cast<DWORD>(std::size(handles)), handles, FALSE, INFINITE);
      if (woken == WAIT_OBJECT_0 + 2) {
        ResetEvent(printedEvent());
        return {Wake::Reason::printed};
      }
      if (woken == WAIT_OBJECT_0 + 1) {
        ResetEvent(RawConsole::interrupted());
        keys::Key key;
        key.kind = keys::KeyKind::byte;
        key.byte = kControlC;
        keys_.push_back(key);
      } else if (woken != WAIT_OBJECT_0 || !readEvents(true)) {
        return {Wake::Reason::failed};
      }
      if (resized_) {
        resized_ = false;
        CONSOLE_SCREEN_BUFFER_INFO info{};
        const bool known = GetConsoleScreenBufferInfo(output_, &info) != FALSE;
        return {Wake::Reason::resized, known ? info.dwCursorPosition.X : -1};
      }
    }
    return {Wake::Reason::input};
  }

  void wake() override { SetEvent(printedEvent()); }

  // A console's end of the input: Enter on a line of Ctrl+Z alone.
  keys::Key next() override {
    bool printed = false;
    while (keys_.empty()) {
      const Wake::Reason reason = wait().reason;
      if (reason == Wake::Reason::failed) {
        return {};
      }
      printed = printed || reason == Wake::Reason::printed;
    }
    if (printed) {
      wake();  // for the read's next wait, which draws the text
    }
    const keys::Key key = keys_.front();
    keys_.pop_front();
    if (isEnter(key) && editor_.label().empty() && editor_.line() == kEndOfInputLine) {
      return {};
    }
    return key;
  }

  // Ctrl+C came from the console's CTRL_C_EVENT, already sent to the
  // program's handlers and the default one, which may end the process; when
  // it lives on, the read goes on. The other keys of a terminal's signals
  // are characters in a console (console_keys.hpp).
  void raise(SignalKey key) override {
    if (key == SignalKey::interrupt) {
      Sleep(kHandlersMs);
      console_.resume();
    }
  }

 private:
  // Takes the events waiting, with `toLineEnd` up to the first key that may
  // end the read: what follows it stays in the console until the read has
  // ended (unreadKeys). False when the console could not be read.
  bool readEvents(bool toLineEnd) {
    INPUT_RECORD records[64];
    DWORD count = 0;
    if (PeekConsoleInputW(input_, records, static_cast<DWORD>(std::size(records)), &count) ==
        FALSE) {
      return false;
    }
    DWORD taken = 0;
    while (taken < count) {
      const INPUT_RECORD& record = records[taken++];
      if (record.EventType == WINDOW_BUFFER_SIZE_EVENT) {
        resized_ = true;
      } else if (record.EventType == KEY_EVENT) {
        const KEY_EVENT_RECORD& event = record.Event.KeyEvent;
        keys::Key key;
        if (translator_.translate(event, key)) {
          keys_.insert(keys_.end(), std::max<WORD>(event.wRepeatCount, 1), key);
          if (toLineEnd && mayEndRead(key)) {
            break;
          }
        }
      }
    }
    // A read of nothing would wait for an event.
    return taken == 0 || ReadConsoleInputW(input_, records, taken, &count) != FALSE;
  }

  HANDLE input_;
  HANDLE output_;
  const RawConsole& console_;
  const LineEditor& editor_;
  KeyEventTranslator translator_;
  std::deque<keys::Key> keys_;
  bool resized_ = false;
};

// The console the editor draws on: standard output when it is one, else
// the process's own console, opened for the read.
class EchoOutput {
 public:
  EchoOutput() {
    handle_ = GetStdHandle(STD_OUTPUT_HANDLE);
    if (!isConsole(handle_)) {
      handle_ = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
                            FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
      opened_ = handle_ != INVALID_HANDLE_VALUE;
    }
  }
  ~EchoOutput() {
    if (opened_) {
      CloseHandle(handle_);
    }
  }
  EchoOutput(const EchoOutput&) = delete;
  EchoOutput& operator=(const EchoOutput&) = delete;

  HANDLE get() const { return handle_; }

 private:
  HANDLE handle_;
  bool opened_ = false;
};

ReadEnd editLine(LineEditor& editor, HANDLE input, const EchoOutput& output, RawConsole& console) {
  // The prompt is what the row holds before the cursor, however it was
  // written.
  const std::string text = textBeforeCursor(output.get());
  CONSOLE_SCREEN_BUFFER_INFO info{};
  const int column =
      GetConsoleScreenBufferInfo(output.get(), &info) != FALSE ? info.dwCursorPosition.X : -1;
  const editing::Prompt prompt{text, column};
  ConsoleKeys keys(input, output.get(), console, editor);
  ReadEnd end;
  if (console.takesSequences()) {
    VirtualTerminalScreen screen(output.get());
    end = editing::readLine(editor, keys, screen, prompt);
  } else {
    ConsoleApiScreen screen(output.get());
    end = editing::readLine(editor, keys, screen, prompt);
  }
  keptKeys() = keys.unreadKeys();
  return end;
}

}  // namespace

void setHistoryBound(std::size_t bound) { history().setBound(bound); }

std::int32_t readEditedLine(HANDLE input, char* buffer, std::int32_t capacity, int secretMask) {
  const EchoOutput output;
  if (!isConsole(output.get())) {
    return kNotEdited;
  }
  RawConsole console(input, output.get());
  if (!console.active()) {
    return kNotEdited;
  }
  LineEditor editor(history(), static_cast<std::size_t>(capacity));
  if (secretMask != kNotSecret) {
    // A secret's own ring, wiped with the editor; no words, no hint, no
    // looks, which would tell what it holds.
    editor.keepSecret(static_cast<char>(secretMask));
  } else {
    editor.useKillRing(editing::lineSession().killRing);
    editor.assist(editing::assistsOf(editing::lineSession()));
  }
  switch (editLine(editor, input, output, console)) {
    case ReadEnd::accepted:
      return deliverLine(editor.line(), buffer, capacity);
    case ReadEnd::endOfInput:
      // As the console's echo of the Enter that ended it.
      writeUtf8(output.get(), "\r\n");
      return kEndOfInput;
    case ReadEnd::failed:
      break;
  }
  return kReadFailed;
}

}  // namespace cmdcode::platform
