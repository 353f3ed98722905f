// Publishing hands the text to this process's owner process (see
// owner_process.hpp), which takes the selection with it and serves it from
// then on, after this process has gone too.
#include "platform/posix/owner_process.hpp"

#include "platform/posix/clipboard/x11/connection.hpp"
#include "platform/posix/clipboard/x11/owner.hpp"
#include "platform/posix/clipboard/x11/owner_channel.hpp"
#include "platform/posix/clipboard/x11/selection.hpp"

namespace cmdcode::platform::x11 {
namespace {

OwnerProcess owner(serveSelection);

}  // namespace

bool available() { return true; }

Publication publishText(std::string_view text) {
  if (text.size() > kTextLimit) {
    return Publication::tooLarge;
  }
  switch (handTextOver(owner, text, stepDeadline())) {
    case HandOver::taken:
      return Publication::published;
    case HandOver::refused:
      return Publication::refused;
    case HandOver::noOwner:
      return Publication::noServer;
    case HandOver::timedOut:
      return Publication::timedOut;
  }
  return Publication::noServer;
}

}  // namespace cmdcode::platform::x11
