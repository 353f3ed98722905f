// The text always travels on the programs' standard streams, never on their
// command lines, where other users could read it.
#include "platform/posix/clipboard/wl_clipboard/programs.hpp"

#include <cstring>
#include <string_view>
#include <vector>

#include "platform/posix/clipboard/program_failure.hpp"
#include "platform/posix/environment.hpp"
#include "platform/posix/process.hpp"

namespace cmdcode::platform {
namespace {

using Arguments = std::vector<std::string>;

// Type names taken as text, both X11 atoms and MIME types; a MIME type with parameters, such as
// "text/plain;charset=utf-8", matches by its prefix, but "text/plainx" does not.
bool isTextType(std::string_view type) {
  return type == "UTF8_STRING" || type == "STRING" || type == "TEXT" || type == "text/plain" ||
         type.starts_with("text/plain;");
}

// Goes through the list one line per type, dropping a trailing CR so that CRLF lines match too.
// For "image/png\nSTRING" the second line matches. A last line with no newline is still checked,
// because find gives npos and the whole remainder is taken. Empty input gives false.
bool listsTextType(std::string_view types) {
  while (!types.empty()) {
    const std::size_t end = types.find('\n');
    std::string_view line = types.substr(0, end);
    if (line.ends_with('\r')) {
      line.remove_suffix(1);
    }
    if (isTextType(line)) {
      return true;
    }
    types.remove_prefix(end == std::string_view::npos ? types.size() : end + 1);
  }
  return false;
}

class WaylandPrograms final : public ClipboardBackend {
 public:
  WaylandPrograms(std::string display, std::string copier, std::string paster)
      : display_(std::move(display)), copier_(std::move(copier)), paster_(std::move(paster)) {}

  std::string name() const override {
    return "the Wayland clipboard of WAYLAND_DISPLAY=" +
           (display_.empty() ? std::string("(unset)") : escaped(display_)) + " through wl-copy";
  }

  // false both when wl-paste fails and when it lists no text type; why_ is changed only in the
  // first case.
  bool hasText() override {
    std::string types;
    return capture({paster_, "--list-types"}, types) && listsTextType(types);
  }

  bool readText(std::string& text) override {
    std::string output;
    if (!capture({paster_, "--no-newline", "--type", "text"}, output)) {
      return false;
    }
    // The text is cut at its first NUL, as the library's own Wayland reader does.
    output.resize(::strnlen(output.c_str(), output.size()));
    text = std::move(output);
    return true;
  }

  bool writeText(std::string_view text) override {
    return feed({copier_, "--type", "text/plain"}, text);
  }

  // The copier gets --clear with nothing on its standard input.
  bool clear() override { return feed({copier_, "--clear"}, {}); }

  std::string failure() const override { return why_; }

 private:
  // Each run collects the program's standard error, which goes into the failure message together
  // with the program's path. why_ is set only when a run fails and is kept through later
  // successful runs.
  bool run(ProgramRun& program) {
    std::string said;
    program.errors = &said;
    if (runProgram(program)) {
      return true;
    }
    why_ = programFailure(program.arguments[0], said);
    return false;
  }

  bool capture(Arguments arguments, std::string& output) {
    ProgramRun program;
    program.arguments = std::move(arguments);
    program.output = &output;
    return run(program);
  }

  bool feed(Arguments arguments, std::string_view input) {
    ProgramRun program;
    program.arguments = std::move(arguments);
    program.input = input;
    return run(program);
  }

  std::string display_;
  std::string copier_;
  std::string paster_;
  std::string why_;
};

}  // namespace

std::unique_ptr<ClipboardBackend> makeWaylandPrograms(std::string display, std::string copier,
                                                      std::string paster) {
  return std::make_unique<WaylandPrograms>(std::move(display), std::move(copier),
                                           std::move(paster));
}

}  // namespace cmdcode::platform
