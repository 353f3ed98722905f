// Publishing hands the text to this process's owner process (see
// owner_process.hpp), which takes the selection with it and serves it from
// then on, after this process has gone too.
#include "platform/posix/owner_process.hpp"

#include "platform/posix/clipboard/owner_messages.hpp"
#include "platform/posix/clipboard/x11/connection.hpp"
#include "platform/posix/clipboard/x11/owner.hpp"
#include "platform/posix/clipboard/x11/selection.hpp"

namespace cmdcode::platform::x11 {
namespace {

OwnerProcess owner(serveSelection);

}  // namespace

bool available() { return true; }

SelectionOutcome publishText(std::string_view text) {
  if (text.size() > kSelectionTextLimit) {
    return SelectionOutcome::tooLarge;
  }
  return tellSelectionOwner(owner, OwnerOrder::Kind::setText, text, stepDeadline());
}

}  // namespace cmdcode::platform::x11
