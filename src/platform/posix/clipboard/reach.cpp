// What the tool tells a person about the clipboard: the one the operations
// would reach now (the same choice), whether others paste from it, and the
// settings that are ignored or refused.
#include "platform/platform.hpp"
#include "platform/posix/clipboard/choice.hpp"
#include "platform/posix/clipboard/lock.hpp"

namespace cmdcode::platform {

bool describeClipboard(std::string& description, std::string& notice) {
  const ClipboardSession session = lookAtSession();
  const ClipboardChoice choice = chooseClipboard(session);
  description = describeChoice(choice, session);
  notice = choice.notice;
  const std::string refusal = clipboardFolderRefusal();
  if (!refusal.empty()) {
    notice += notice.empty() ? refusal : "; " + refusal;
  }
  return choice.pasteable;
}

}  // namespace cmdcode::platform
