// The editor's escape sequences done with the console's own functions, for
// a console that does not take them.
#include <algorithm>
#include <charconv>
#include <vector>

#include "platform/win32/console_screens.hpp"
#include "platform/win32/console_text.hpp"

namespace cmdcode::platform {
namespace {

constexpr char kEscape = '\x1b';

CONSOLE_SCREEN_BUFFER_INFO screenInfo(HANDLE output) {
  CONSOLE_SCREEN_BUFFER_INFO info{};
  GetConsoleScreenBufferInfo(output, &info);
  return info;
}

// The numbers of a sequence's parameters ("2;5"); an empty one is 0.
std::vector<int> numbers(std::string_view parameters) {
  std::vector<int> values;
  for (;;) {
    const std::size_t end = std::min(parameters.find(';'), parameters.size());
    int value = 0;
    std::from_chars(parameters.data(), parameters.data() + end, value);
    values.push_back(value);
    if (end == parameters.size()) {
      return values;
    }
    parameters.remove_prefix(end + 1);
  }
}

// A count of a cursor move: a missing or 0 parameter is 1.
int countOf(std::string_view parameters) { return std::max(1, numbers(parameters)[0]); }

// ANSI colour numbers go red, green, blue from the low bit; console
// attributes go blue, green, red.
WORD consoleColour(int ansi) {
  return static_cast<WORD>(((ansi & 1) << 2) | (ansi & 2) | ((ansi & 4) >> 2));
}

}  // namespace

ConsoleApiScreen::ConsoleApiScreen(HANDLE output) : output_(output) {
  defaultAttribute_ = screenInfo(output).wAttributes;
}

void ConsoleApiScreen::write(std::string_view bytes) {
  std::string joined;
  if (!pending_.empty()) {
    joined = pending_ + std::string(bytes);
    pending_.clear();
    bytes = joined;
  }
  while (!bytes.empty()) {
    const std::size_t escape = bytes.find(kEscape);
    writeUtf8(output_, bytes.substr(0, escape));
    if (escape == std::string_view::npos) {
      return;
    }
    bytes.remove_prefix(escape);
    if (bytes.size() < 2) {
      pending_ = std::string(bytes);
      return;
    }
    if (bytes[1] != '[') {
      bytes.remove_prefix(2);  // ESC and one byte: nothing the editor sends
      continue;
    }
    // CSI: parameter and intermediate bytes, then the final one.
    std::size_t end = 2;
    while (end < bytes.size() && (bytes[end] < 0x40 || bytes[end] > 0x7E)) {
      ++end;
    }
    if (end == bytes.size()) {
      pending_ = std::string(bytes);
      return;
    }
    perform(bytes[end], bytes.substr(2, end - 2));
    bytes.remove_prefix(end + 1);
  }
}

void ConsoleApiScreen::perform(char final, std::string_view parameters) {
  if (!parameters.empty() && (parameters[0] < '0' || parameters[0] > ';')) {
    return;  // private modes (CSI ? ...) and the like
  }
  switch (final) {
    case 'A':
      moveCursor(0, -countOf(parameters));
      break;
    case 'B':
      moveCursor(0, countOf(parameters));
      break;
    case 'C':
      moveCursor(countOf(parameters), 0);
      break;
    case 'D':
      moveCursor(-countOf(parameters), 0);
      break;
    case 'G': {
      const COORD at = screenInfo(output_).dwCursorPosition;
      moveCursor(countOf(parameters) - 1 - at.X, 0);
      break;
    }
    case 'H': {
      const std::vector<int> values = numbers(parameters);
      const int row = std::max(1, values[0]);
      const int column = values.size() > 1 ? std::max(1, values[1]) : 1;
      moveCursor(column - 1, row - 1, true);
      break;
    }
    case 'J':
    case 'K':
      erase(final, numbers(parameters)[0]);
      break;
    case 'm':
      setColours(parameters);
      break;
    default:
      break;
  }
}

// Moves by (dx, dy) from the cursor, or to (dx, dy) from the window's top
// left cell; kept within the buffer, as a terminal keeps it on the screen.
void ConsoleApiScreen::moveCursor(int dx, int dy, bool fromWindowTop) {
  const CONSOLE_SCREEN_BUFFER_INFO info = screenInfo(output_);
  const int x = fromWindowTop ? dx : info.dwCursorPosition.X + dx;
  const int y = fromWindowTop ? info.srWindow.Top + dy : info.dwCursorPosition.Y + dy;
  const COORD to{static_cast<SHORT>(std::clamp(x, 0, info.dwSize.X - 1)),
                 static_cast<SHORT>(std::clamp(y, 0, info.dwSize.Y - 1))};
  SetConsoleCursorPosition(output_, to);
}

// EL (K) and ED (J): 0 from the cursor on, 1 up to the cursor, 2 all of the
// row or of the window. Erased cells take the colours in use, as a
// terminal's do.
void ConsoleApiScreen::erase(char final, int how) {
  const CONSOLE_SCREEN_BUFFER_INFO info = screenInfo(output_);
  const int width = info.dwSize.X;
  const COORD at = info.dwCursorPosition;
  const int cursor = at.Y * width + at.X;
  int first = cursor;
  int last = cursor;  // one past
  if (final == 'K') {
    first = how == 0 ? cursor : at.Y * width;
    last = how == 1 ? cursor + 1 : (at.Y + 1) * width;
  } else {
    const int windowStart = info.srWindow.Top * width;
    const int windowEnd = (info.srWindow.Bottom + 1) * width;
    first = how == 0 ? cursor : windowStart;
    last = how == 1 ? cursor + 1 : windowEnd;
  }
  // A row at a time: Wine's console goes on from the first row's column
  // rather than from the next row's start when a fill passes a row's end.
  for (int from = first; from < last;) {
    const int rowEnd = std::min(last, (from / width + 1) * width);
    const COORD start{static_cast<SHORT>(from % width), static_cast<SHORT>(from / width)};
    const auto count = static_cast<DWORD>(rowEnd - from);
    DWORD done = 0;
    FillConsoleOutputCharacterW(output_, L' ', count, start, &done);
    FillConsoleOutputAttribute(output_, info.wAttributes, count, start, &done);
    from = rowEnd;
  }
}

// The colours of SGR that a console has: the 8 colours and their bright
// forms, the defaults, and 0 for the attribute the console had at first.
void ConsoleApiScreen::setColours(std::string_view parameters) {
  constexpr WORD kForeground = 0x0F;
  constexpr WORD kBackground = 0xF0;
  WORD attribute = screenInfo(output_).wAttributes;
  const std::vector<int> values = numbers(parameters);
  for (std::size_t i = 0; i < values.size(); ++i) {
    const int value = values[i];
    if (value == 38 || value == 48) {
      // A colour of 256 (38;5;N) or a true one (38;2;R;G;B): its numbers
      // are no renditions of their own, and it has no attribute.
      i += i + 1 < values.size() && values[i + 1] == 2 ? 4 : 2;
    } else if (value == 0) {
      attribute = defaultAttribute_;
    } else if (value == 1) {
      attribute |= FOREGROUND_INTENSITY;
    } else if (value == 2) {
      // Faint has no attribute of its own: dark grey is the nearest.
      attribute = (attribute & kBackground) | FOREGROUND_INTENSITY;
    } else if (value >= 30 && value <= 37) {
      attribute = (attribute & kBackground) | consoleColour(value - 30);
    } else if (value >= 90 && value <= 97) {
      attribute = (attribute & kBackground) | consoleColour(value - 90) | FOREGROUND_INTENSITY;
    } else if (value == 39) {
      attribute = (attribute & kBackground) | (defaultAttribute_ & kForeground);
    } else if (value >= 40 && value <= 47) {
      attribute = (attribute & kForeground) | static_cast<WORD>(consoleColour(value - 40) << 4);
    } else if (value >= 100 && value <= 107) {
      attribute = (attribute & kForeground) |
                  static_cast<WORD>((consoleColour(value - 100) << 4) | BACKGROUND_INTENSITY);
    } else if (value == 49) {
      attribute = (attribute & kForeground) | (defaultAttribute_ & kBackground);
    }
  }
  SetConsoleTextAttribute(output_, attribute);
}

}  // namespace cmdcode::platform
