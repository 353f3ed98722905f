// The text always travels on the programs' standard streams, never on their
// command lines, where other users could read it.
#include "platform/posix/clipboard_programs.hpp"

#include <cstring>
#include <vector>

#include "platform/posix/process.hpp"

namespace cmdcode::platform {
namespace {

using Arguments = std::vector<std::string>;

// Takes the X11 text names and text/plain with or without parameters: "text/plain;charset=utf-8"
// matches through the prefix, while "text/plainx" does not, since the prefix needs the semicolon.
bool isTextType(std::string_view type) {
  return type == "UTF8_STRING" || type == "STRING" || type == "TEXT" || type == "text/plain" ||
         type.starts_with("text/plain;");
}

// Reads the type list one line at a time and drops a trailing carriage return. For
// "image/png\r\ntext/plain\r\n", the second line matches. A last line with no newline is still
// checked, and an empty list gives false.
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
    // When no newline is left, find gave npos, so the whole rest is dropped and the loop ends.
    types.remove_prefix(end == std::string_view::npos ? types.size() : end + 1);
  }
  return false;
}

// The program's standard output lands in `output`; the result is runProgram's.
bool capture(Arguments arguments, std::string& output) {
  ProgramRun run;
  run.arguments = std::move(arguments);
  run.output = &output;
  return runProgram(run);
}

// The text goes to the program's standard input, never onto its command line.
bool feed(Arguments arguments, std::string_view input) {
  ProgramRun run;
  run.arguments = std::move(arguments);
  run.input = input;
  return runProgram(run);
}

}  // namespace

std::optional<ClipboardProgram> findClipboardProgram(ClipboardTool tool) {
  ClipboardProgram program{tool, {}, {}};
  switch (tool) {
    case ClipboardTool::wayland:
      program.copier = findProgram("wl-copy");
      program.paster = findProgram("wl-paste");
      break;
  }
  // Both programs must be found, since reading needs wl-paste and writing needs wl-copy; if either
  // is missing, the tool is unusable.
  if (program.copier.empty() || program.paster.empty()) {
    return std::nullopt;
  }
  return program;
}

bool programHasText(const ClipboardProgram& program) {
  std::string types;
  switch (program.tool) {
    case ClipboardTool::wayland:
      return capture({program.paster, "--list-types"}, types) && listsTextType(types);
  }
  return false;
}

bool programReadText(const ClipboardProgram& program, std::string& text) {
  std::string output;
  bool read = false;
  switch (program.tool) {
    case ClipboardTool::wayland:
      read = capture({program.paster, "--no-newline", "--type", "text"}, output);
      break;
  }
  if (read) {
    // Cuts at the first NUL, so "ab\0cd" becomes "ab"; without a NUL the length is unchanged. On
    // failure `text` is left untouched.
    output.resize(::strnlen(output.c_str(), output.size()));
    text = std::move(output);
  }
  return read;
}

bool programWriteText(const ClipboardProgram& program, std::string_view text) {
  switch (program.tool) {
    case ClipboardTool::wayland:
      return feed({program.copier, "--type", "text/plain"}, text);
  }
  return false;
}

bool programClear(const ClipboardProgram& program) {
  switch (program.tool) {
    case ClipboardTool::wayland:
      // Nothing is fed on input: the clearing is asked for by the argument alone.
      return feed({program.copier, "--clear"}, {});
  }
  return false;
}

}  // namespace cmdcode::platform
