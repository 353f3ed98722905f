// Publishing hands the text to this process's owner process (see
// owner_process.hpp), which makes it the selection and serves it from then
// on, after this process has gone too. Clearing goes through the owner when
// there is one, so that it lets go at once; otherwise this process clears
// the selection itself.
#include "platform/posix/owner_process.hpp"

#include "platform/posix/clipboard/owner_messages.hpp"
#include "platform/posix/clipboard/wayland/connection.hpp"
#include "platform/posix/clipboard/wayland/owner.hpp"
#include "platform/posix/clipboard/wayland/selection.hpp"
#include "platform/posix/environment.hpp"

namespace cmdcode::platform::wayland {
namespace {

OwnerProcess owner(serveSelection);

}  // namespace

SelectionOutcome publishText(std::string_view text) {
  if (text.size() > kSelectionTextLimit) {
    return SelectionOutcome::tooLarge;
  }
  return tellSelectionOwner(owner, OwnerOrder::Kind::setText, text, stepDeadline());
}

SelectionOutcome clearSelection() {
  if (owner.running()) {
    return tellSelectionOwner(owner, OwnerOrder::Kind::clear, {}, stepDeadline());
  }
  const auto deadline = stepDeadline();
  std::unique_ptr<Connection> connection;
  const auto opened = Connection::open(environmentValue("WAYLAND_DISPLAY"), deadline, connection);
  if (opened != Connection::Opened::ready) {
    return outcomeOf(opened);
  }
  Device device(*connection);
  setSelection(device.get(), nullptr);
  return connection->roundTrip(deadline) ? SelectionOutcome::done : SelectionOutcome::timedOut;
}

}  // namespace cmdcode::platform::wayland
