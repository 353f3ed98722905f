// Publishing hands the text to this process's owner process (see
// owner_process.hpp), which makes it the selection and serves it from then
// on, after this process has gone too. Clearing goes through the owner when
// there is one, so that it lets go at once; otherwise this process clears
// the selection itself.
#include "platform/posix/owner_process.hpp"

#include "platform/posix/clipboard/wayland/connection.hpp"
#include "platform/posix/clipboard/wayland/owner.hpp"
#include "platform/posix/clipboard/wayland/selection.hpp"
#include "platform/posix/environment.hpp"

namespace cmdcode::platform::wayland {
namespace {

OwnerProcess owner(serveSelection);

Outcome tellOwner(std::string_view message) {
  char answer = kNotDone;
  switch (owner.tell(message, answer, stepDeadline())) {
    case OwnerProcess::Outcome::answered:
      if (answer == kDone) {
        return Outcome::done;
      }
      owner.forget();  // it ends by itself
      return Outcome::refused;
    case OwnerProcess::Outcome::noOwner:
      return Outcome::noCompositor;
    case OwnerProcess::Outcome::timedOut:
      return Outcome::timedOut;
  }
  return Outcome::noCompositor;
}

}  // namespace

Outcome publishText(std::string_view text) {
  if (text.size() > kTextLimit) {
    return Outcome::tooLarge;
  }
  std::string message(1, kSetText);
  message.append(text);
  return tellOwner(message);
}

Outcome clearSelection() {
  if (owner.running()) {
    return tellOwner(std::string_view(&kClear, 1));
  }
  const auto deadline = stepDeadline();
  std::unique_ptr<Connection> connection;
  const auto opened = Connection::open(environmentValue("WAYLAND_DISPLAY"), deadline, connection);
  if (opened != Connection::Opened::ready) {
    return opened == Connection::Opened::timedOut ? Outcome::timedOut : Outcome::noCompositor;
  }
  Device device(*connection);
  setSelection(device.get(), nullptr);
  return connection->roundTrip(deadline) ? Outcome::done : Outcome::timedOut;
}

}  // namespace cmdcode::platform::wayland
