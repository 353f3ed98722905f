#include "prompt_loop.hpp"

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

#include "cmdcode/cmdcode.hpp"

namespace cmdcode::app {
namespace {

// The clipboard gets the same decimal text that is echoed: the sign column's
// blank is skipped and the terminator stands in for it in the length.
// Gives false when the clipboard did not take the text.
bool publishCode(std::int32_t code, char* buffer, std::int32_t size) {
  const std::int32_t length = formatInt(code, buffer, size);
  const char* start = buffer[0] == ' ' ? buffer + 1 : buffer;
  return clipboardSetText(start, length);
}

// The first code that cannot be pasted elsewhere is told about once, on
// standard error, in one line: the clipboard tried, what failed and what
// would mend it. A setting that is ignored or refused although the code
// reached the clipboard is told the same way. The dialogue on standard
// output goes on as it is.
class ClipboardWarning {
 public:
  void afterPublishing(bool published) {
    if (warned_) {
      return;
    }
    std::string line;
    if (!published) {
      // A clipboard that cannot work here is described with the reason
      // already, which is then also why the code was not put there.
      const std::string why = clipboardFailure();
      const std::string& tried = reach().description;
      line = "the code could not be put on " + tried;
      if (!why.empty() && tried.find(why) == std::string::npos) {
        line += ": " + why;
      }
    } else if (!reach().pasteable) {
      line = "codes cannot be pasted from " + reach().description;
    }
    const std::string& notice = reach().notice;
    if (!notice.empty() && line.find(notice) == std::string::npos) {
      line += line.empty() ? notice : "; " + notice;
    }
    if (line.empty()) {
      return;
    }
    warned_ = true;
    std::fprintf(stderr, "cmdcode: %s\n", line.c_str());
  }

 private:
  // Looked at once: it may search PATH.
  const ClipboardReach& reach() {
    if (!reach_) {
      reach_ = clipboardReach();
    }
    return *reach_;
  }

  bool warned_ = false;
  std::optional<ClipboardReach> reach_;
};

// The echo of a code, its line end and, unless the code ends the dialogue,
// the next prompt: one console write a word. Returns the text to write.
const char* renderReply(std::int32_t code, bool last, char (&reply)[16]) {
  const std::int32_t length = formatInt(code, reply, sizeof reply);
  char* end = reply + length;
  *end++ = '\n';
  if (!last) {
    *end++ = '>';
  }
  *end = '\0';
  // The sign column's blank is not part of the echo.
  return reply[0] == ' ' ? reply + 1 : reply;
}

}  // namespace

int runPromptLoop(const ToolDescription& tool) {
  // A console line read delivers up to 255 characters and a terminator.
  char line[256];
  ClipboardWarning clipboardWarning;
  // Writes and reads are checked one by one, so that the message names the
  // stream that failed: each write is flushed before its check.
  console.write(">").flush();
  if (console.bad()) {
    return outputFailed(tool);
  }
  for (;;) {
    console.read(line);
    if (console.bad()) {
      return inputFailed(tool);
    }
    if (console.eof()) {
      return kExitSuccess;
    }
    const std::int32_t code = commandCode(line);
    // A clipboard that refuses the code does not stop the dialogue.
    clipboardWarning.afterPublishing(publishCode(code, line, sizeof line));
    const bool last = code == "quit"_code;
    char reply[16];  // sign column, ten digits, line end, prompt, terminator
    console.write(renderReply(code, last, reply)).flush();
    if (console.bad()) {
      return outputFailed(tool);
    }
    if (last) {
      return kExitSuccess;
    }
  }
}

}  // namespace cmdcode::app
