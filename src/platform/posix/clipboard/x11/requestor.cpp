// What a client that does not own CLIPBOARD asks of it. A selection is
// read by asking its owner to convert it into a property of a window of
// ours, then taking that property. A text too large for one request comes as
// INCR: an announcement, then pieces, each asked for by deleting the one
// before, and an empty piece at the end. Each call makes its own connection.
//
// Every call has one deadline, which every wait takes what is left of: an
// owner that never answers, answers with events that are no answer, or
// feeds its text a byte at a time makes the call fail, never hang while the
// caller holds the user's clipboard.
#include <algorithm>
#include <cstring>
#include <optional>
#include <utility>

#include "platform/posix/clipboard/x11/connection.hpp"
#include "platform/posix/clipboard/x11/selection.hpp"

namespace cmdcode::platform::x11 {
namespace {

// One call's time. It starts at kAnswerTime and grows with each MiB of text
// received, so that a large text that comes at a steady pace is had whole,
// up to `cap` after the call began.
class CallDeadline {
 public:
  explicit CallDeadline(Clock::duration cap) : start_(Clock::now()), cap_(cap) {}

  Clock::time_point get() const {
    const auto mebibytes = static_cast<Clock::rep>(received_ >> 20);
    return start_ + std::min<Clock::duration>(kAnswerTime + kTimePerMiB * mebibytes, cap_);
  }
  void received(std::size_t bytes) { received_ += bytes; }

 private:
  Clock::time_point start_;
  Clock::duration cap_;
  std::size_t received_ = 0;
};

struct Requestor {
  std::unique_ptr<Connection> x;
  Atoms atoms;
  xcb_window_t window = XCB_WINDOW_NONE;
  CallDeadline deadline;
};

std::optional<Requestor> connectRequestor(Clock::duration cap) {
  Requestor requestor{nullptr, {}, XCB_WINDOW_NONE, CallDeadline(cap)};
  // A server that has not completed a connection within a step has stopped
  // answering: that is not worth the owner's whole time.
  requestor.x = Connection::open(std::min(stepDeadline(), requestor.deadline.get()));
  if (requestor.x == nullptr ||
      !requestor.x->internAtoms(requestor.atoms, requestor.deadline.get())) {
    return std::nullopt;
  }
  requestor.window = requestor.x->createWindow(XCB_EVENT_MASK_PROPERTY_CHANGE);
  return requestor;
}

struct Property {
  xcb_atom_t type = XCB_ATOM_NONE;
  std::uint8_t format = 0;
  std::string bytes;
};

// Takes the transfer property off our window, deleting it.
std::optional<Property> takeProperty(Requestor& requestor) {
  xcb_connection_t* c = requestor.x->get();
  const auto cookie = xcb_get_property(c, 1, requestor.window, requestor.atoms.transfer,
                                       XCB_GET_PROPERTY_TYPE_ANY, 0, kTextLimit / 4);
  const auto got =
      requestor.x->reply<xcb_get_property_reply_t>(cookie.sequence, requestor.deadline.get());
  if (got == nullptr || got->bytes_after != 0) {
    return std::nullopt;
  }
  const auto* value = static_cast<const char*>(xcb_get_property_value(got.get()));
  const auto length = static_cast<std::size_t>(xcb_get_property_value_length(got.get()));
  requestor.deadline.received(length);
  return Property{got->type, got->format, std::string(value, length)};
}

bool waitForNewPiece(Requestor& requestor) {
  for (;;) {
    const Event event = requestor.x->waitEvent(requestor.deadline.get());
    if (event == nullptr) {
      return false;
    }
    if (eventKind(*event) != XCB_PROPERTY_NOTIFY) {
      continue;
    }
    const auto& change = *reinterpret_cast<const xcb_property_notify_event_t*>(event.get());
    if (change.window == requestor.window && change.atom == requestor.atoms.transfer &&
        change.state == XCB_PROPERTY_NEW_VALUE) {
      return true;
    }
  }
}

// Gathers the pieces of an INCR transfer, which taking its announcement has
// started.
std::optional<Property> receiveIncrementally(Requestor& requestor) {
  Property whole;
  for (;;) {
    if (!waitForNewPiece(requestor)) {
      return std::nullopt;
    }
    auto piece = takeProperty(requestor);
    if (!piece) {
      return std::nullopt;
    }
    if (piece->bytes.empty()) {
      return whole;
    }
    if (whole.bytes.size() + piece->bytes.size() > kTextLimit) {
      return std::nullopt;
    }
    whole.type = piece->type;
    whole.format = piece->format;
    whole.bytes += piece->bytes;
  }
}

struct Conversion {
  bool answered = false;  // the owner said yes or no in time
  std::optional<Property> property;
};

Conversion convert(Requestor& requestor, xcb_atom_t target) {
  const Atoms& atoms = requestor.atoms;
  xcb_convert_selection(requestor.x->get(), requestor.window, atoms.clipboard, target,
                        atoms.transfer, XCB_CURRENT_TIME);
  for (;;) {
    const Event event = requestor.x->waitEvent(requestor.deadline.get());
    if (event == nullptr) {
      return {};
    }
    if (eventKind(*event) != XCB_SELECTION_NOTIFY) {
      continue;  // the property being written, before the notification
    }
    const auto& notify = *reinterpret_cast<const xcb_selection_notify_event_t*>(event.get());
    if (notify.requestor != requestor.window || notify.selection != atoms.clipboard) {
      continue;
    }
    if (notify.property == XCB_ATOM_NONE) {
      return {true, std::nullopt};
    }
    break;
  }
  auto property = takeProperty(requestor);
  if (property && property->type == atoms.incr) {
    property = receiveIncrementally(requestor);
  }
  return {property.has_value(), std::move(property)};
}

}  // namespace

bool readSelectionText(std::string& text) {
  auto requestor = connectRequestor(kReadTimeCap);
  if (!requestor) {
    return false;
  }
  for (const xcb_atom_t target : {requestor->atoms.utf8String, xcb_atom_t{XCB_ATOM_STRING}}) {
    Conversion conversion = convert(*requestor, target);
    if (!conversion.answered) {
      return false;  // an owner that does not answer one target will not answer the next
    }
    if (conversion.property && conversion.property->format == 8) {
      std::string& bytes = conversion.property->bytes;
      bytes.resize(::strnlen(bytes.c_str(), bytes.size()));
      text = std::move(bytes);
      return true;
    }
  }
  return false;
}

bool selectionOffersText() {
  auto requestor = connectRequestor(kAnswerTime);
  if (!requestor) {
    return false;
  }
  const Atoms& atoms = requestor->atoms;
  const Conversion conversion = convert(*requestor, atoms.targets);
  if (!conversion.property || conversion.property->format != 32) {
    return false;
  }
  const std::string& list = conversion.property->bytes;
  const xcb_atom_t textTargets[] = {atoms.utf8String, XCB_ATOM_STRING, atoms.text, atoms.textPlain,
                                    atoms.textPlainUtf8};
  for (std::size_t at = 0; at + sizeof(xcb_atom_t) <= list.size(); at += sizeof(xcb_atom_t)) {
    xcb_atom_t target;
    std::memcpy(&target, list.data() + at, sizeof target);
    if (std::find(std::begin(textTargets), std::end(textTargets), target) !=
        std::end(textTargets)) {
      return true;
    }
  }
  return false;
}

bool releaseSelection() {
  const auto deadline = stepDeadline();
  auto x = Connection::open(deadline);
  Atoms atoms;
  if (x == nullptr || !x->internAtoms(atoms, deadline)) {
    return false;
  }
  xcb_set_selection_owner(x->get(), XCB_NONE, atoms.clipboard, XCB_CURRENT_TIME);
  // The answer to a later request shows that this one has been carried out.
  return x->clipboardOwner(atoms, deadline).has_value();
}

}  // namespace cmdcode::platform::x11
