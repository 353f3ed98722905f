// What a client that does not own CLIPBOARD asks of it. A selection is
// read by asking its owner to convert it into a property of a window of
// ours, then taking that property. A text too large for one request comes as
// INCR: an announcement, then pieces, each asked for by deleting the one
// before, and an empty piece at the end. Each call makes its own connection.
//
// Every call has one deadline (ReadDeadline), which every wait takes what
// is left of: an owner that answers with events that are no answer fails
// the call like one that never answers.
#include <algorithm>
#include <cstring>
#include <optional>
#include <utility>

#include "platform/posix/clipboard/selection.hpp"
#include "platform/posix/clipboard/x11/connection.hpp"
#include "platform/posix/clipboard/x11/selection.hpp"

namespace cmdcode::platform::x11 {
namespace {

// Our side of a read, the requestor in X11's words.
struct Reader {
  std::unique_ptr<Connection> x;
  Atoms atoms;
  xcb_window_t window = XCB_WINDOW_NONE;
  ReadDeadline deadline;
};

std::optional<Reader> connectReader(Clock::duration cap) {
  Reader reader{nullptr, {}, XCB_WINDOW_NONE, ReadDeadline(cap)};
  // A server that has not completed a connection within a step has stopped
  // answering: that is not worth the owner's whole time.
  reader.x = Connection::open(std::min(stepDeadline(), reader.deadline.get()));
  if (reader.x == nullptr || !reader.x->internAtoms(reader.atoms, reader.deadline.get())) {
    return std::nullopt;
  }
  reader.window = reader.x->createWindow(XCB_EVENT_MASK_PROPERTY_CHANGE);
  return reader;
}

struct Property {
  xcb_atom_t type = XCB_ATOM_NONE;
  std::uint8_t format = 0;
  std::string bytes;
};

// Takes the transfer property off our window, deleting it.
std::optional<Property> takeProperty(Reader& reader) {
  xcb_connection_t* c = reader.x->get();
  const auto cookie = xcb_get_property(c, 1, reader.window, reader.atoms.transfer,
                                       XCB_GET_PROPERTY_TYPE_ANY, 0, kSelectionTextLimit / 4);
  const auto got =
      reader.x->reply<xcb_get_property_reply_t>(cookie.sequence, reader.deadline.get());
  if (got == nullptr || got->bytes_after != 0) {
    return std::nullopt;
  }
  const auto* value = static_cast<const char*>(xcb_get_property_value(got.get()));
  const auto length = static_cast<std::size_t>(xcb_get_property_value_length(got.get()));
  reader.deadline.received(length);
  return Property{got->type, got->format, std::string(value, length)};
}

bool waitForNewPiece(Reader& reader) {
  for (;;) {
    const Event event = reader.x->waitEvent(reader.deadline.get());
    if (event == nullptr) {
      return false;
    }
    if (eventKind(*event) != XCB_PROPERTY_NOTIFY) {
      continue;
    }
    const auto& change = *reinterpret_cast<const xcb_property_notify_event_t*>(event.get());
    if (change.window == reader.window && change.atom == reader.atoms.transfer &&
        change.state == XCB_PROPERTY_NEW_VALUE) {
      return true;
    }
  }
}

// Gathers the pieces of an INCR transfer, which taking its announcement has
// started.
std::optional<Property> receiveIncrementally(Reader& reader) {
  Property whole;
  for (;;) {
    if (!waitForNewPiece(reader)) {
      return std::nullopt;
    }
    auto piece = takeProperty(reader);
    if (!piece) {
      return std::nullopt;
    }
    if (piece->bytes.empty()) {
      return whole;
    }
    if (whole.bytes.size() + piece->bytes.size() > kSelectionTextLimit) {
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

Conversion convert(Reader& reader, xcb_atom_t target) {
  const Atoms& atoms = reader.atoms;
  xcb_convert_selection(reader.x->get(), reader.window, atoms.clipboard, target, atoms.transfer,
                        XCB_CURRENT_TIME);
  for (;;) {
    const Event event = reader.x->waitEvent(reader.deadline.get());
    if (event == nullptr) {
      return {};
    }
    if (eventKind(*event) != XCB_SELECTION_NOTIFY) {
      continue;  // the property being written, before the notification
    }
    const auto& notify = *reinterpret_cast<const xcb_selection_notify_event_t*>(event.get());
    if (notify.requestor != reader.window || notify.selection != atoms.clipboard) {
      continue;
    }
    if (notify.property == XCB_ATOM_NONE) {
      return {true, std::nullopt};
    }
    break;
  }
  auto property = takeProperty(reader);
  if (property && property->type == atoms.incr) {
    property = receiveIncrementally(reader);
  }
  return {property.has_value(), std::move(property)};
}

}  // namespace

SelectionOutcome readSelectionText(std::string& text) {
  auto reader = connectReader(kReadTimeCap);
  if (!reader) {
    return SelectionOutcome::noServer;
  }
  for (const xcb_atom_t target : {reader->atoms.utf8String, xcb_atom_t{XCB_ATOM_STRING}}) {
    Conversion conversion = convert(*reader, target);
    if (!conversion.answered) {
      // An owner that does not answer one target will not answer the next.
      return SelectionOutcome::timedOut;
    }
    if (conversion.property && conversion.property->format == 8) {
      std::string& bytes = conversion.property->bytes;
      bytes.resize(::strnlen(bytes.c_str(), bytes.size()));
      text = std::move(bytes);
      return SelectionOutcome::done;
    }
  }
  return SelectionOutcome::noText;
}

bool selectionOffersText() {
  auto reader = connectReader(kAnswerTime);
  if (!reader) {
    return false;
  }
  const Atoms& atoms = reader->atoms;
  const Conversion conversion = convert(*reader, atoms.targets);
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

SelectionOutcome clearSelection() {
  const auto deadline = stepDeadline();
  auto x = Connection::open(deadline);
  if (x == nullptr) {
    return SelectionOutcome::noServer;
  }
  Atoms atoms;
  if (!x->internAtoms(atoms, deadline)) {
    return SelectionOutcome::timedOut;
  }
  xcb_set_selection_owner(x->get(), XCB_NONE, atoms.clipboard, XCB_CURRENT_TIME);
  // The answer to a later request shows that this one has been carried out.
  return x->clipboardOwner(atoms, deadline) ? SelectionOutcome::done : SelectionOutcome::timedOut;
}

}  // namespace cmdcode::platform::x11
