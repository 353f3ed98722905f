// The Wayland clipboard, reached through its command-line programs
// (wl-copy and wl-paste).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace cmdcode::platform {

enum class ClipboardTool { wayland };

struct ClipboardProgram {
  ClipboardTool tool;
  std::string copier;  // full paths
  std::string paster;
};

// The tool's programs when they are installed.
std::optional<ClipboardProgram> findClipboardProgram(ClipboardTool tool);

// Whether the clipboard offers text.
bool programHasText(const ClipboardProgram& program);
// The clipboard's text up to its first NUL.
bool programReadText(const ClipboardProgram& program, std::string& text);
bool programWriteText(const ClipboardProgram& program, std::string_view text);
bool programClear(const ClipboardProgram& program);

}  // namespace cmdcode::platform
