// What a client that does not own CLIPBOARD asks of it. A selection is
// read by asking its owner to convert it into a property of a window of
// ours, then taking that property. A text too large for one request comes as
// INCR: an announcement, then pieces, each asked for by deleting the one
// before, and an empty piece at the end. Each call makes its own connection.
//
// Every call has one deadline (ReadDeadline), which every wait takes what
// is left of: an owner that answers with events that are no answer fails
// the call like one that never answers. A wait that runs out asks the
// server for a quick answer, to tell a silent owner from a frozen server.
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

SelectionOutcome connectReader(Clock::duration cap, std::optional<Reader>& reader) {
  reader.emplace(Reader{nullptr, {}, XCB_WINDOW_NONE, ReadDeadline(cap)});
  // A server that has not completed a connection within a step has stopped
  // answering: that is not worth the owner's whole time.
  bool silent = false;
  reader->x = Connection::open(std::min(stepDeadline(), reader->deadline.get()), silent);
  if (reader->x == nullptr) {
    return silent ? SelectionOutcome::timedOut : SelectionOutcome::noServer;
  }
  if (!reader->x->internAtoms(reader->atoms, reader->deadline.get())) {
    return SelectionOutcome::timedOut;
  }
  // Without an owner there is no text, and nobody to wait for.
  const auto owner = reader->x->clipboardOwner(reader->atoms, reader->deadline.get());
  if (!owner) {
    return SelectionOutcome::timedOut;
  }
  if (*owner == XCB_NONE) {
    return SelectionOutcome::noText;
  }
  reader->window = reader->x->createWindow(XCB_EVENT_MASK_PROPERTY_CHANGE);
  return SelectionOutcome::done;
}

// Why a wait of the read ran out: the server itself, gone or frozen, or the
// owner, while the server still answers at once.
SelectionOutcome whySilent(Reader& reader) {
  if (reader.x->broken()) {
    return SelectionOutcome::noServer;
  }
  constexpr std::chrono::milliseconds kPing{500};
  return reader.x->answers(Clock::now() + kPing) ? SelectionOutcome::ownerSilent
                                                   : SelectionOutcome::timedOut;
}

struct Property {
  xcb_atom_t type = XCB_ATOM_NONE;
  std::uint8_t format = 0;
  std::string bytes;
};

// Takes the transfer property off our window, deleting it.
SelectionOutcome takeProperty(Reader& reader, Property& property) {
  xcb_connection_t* c = reader.x->get();
  const auto cookie = xcb_get_property(c, 1, reader.window, reader.atoms.transfer,
                                       XCB_GET_PROPERTY_TYPE_ANY, 0, kSelectionTextLimit / 4);
  const auto got =
      reader.x->reply<xcb_get_property_reply_t>(cookie.sequence, reader.deadline.get());
  if (got == nullptr) {
    return whySilent(reader);
  }
  if (got->bytes_after != 0) {
    return SelectionOutcome::tooLarge;
  }
  const auto* value = static_cast<const char*>(xcb_get_property_value(got.get()));
  const auto length = static_cast<std::size_t>(xcb_get_property_value_length(got.get()));
  reader.deadline.received(length);
  property = Property{got->type, got->format, std::string(value, length)};
  return SelectionOutcome::done;
}

SelectionOutcome waitForNewPiece(Reader& reader) {
  for (;;) {
    const Event event = reader.x->waitEvent(reader.deadline.get());
    if (event == nullptr) {
      return whySilent(reader);
    }
    if (eventKind(*event) != XCB_PROPERTY_NOTIFY) {
      continue;
    }
    const auto& change = *reinterpret_cast<const xcb_property_notify_event_t*>(event.get());
    if (change.window == reader.window && change.atom == reader.atoms.transfer &&
        change.state == XCB_PROPERTY_NEW_VALUE) {
      return SelectionOutcome::done;
    }
  }
}

// Gathers the pieces of an INCR transfer, which taking its announcement has
// started.
SelectionOutcome receiveIncrementally(Reader& reader, Property& whole) {
  whole = Property{};
  for (;;) {
    Property piece;
    SelectionOutcome step = waitForNewPiece(reader);
    if (step == SelectionOutcome::done) {
      step = takeProperty(reader, piece);
    }
    if (step != SelectionOutcome::done) {
      return step;
    }
    if (piece.bytes.empty()) {
      return SelectionOutcome::done;
    }
    if (whole.bytes.size() + piece.bytes.size() > kSelectionTextLimit) {
      return SelectionOutcome::tooLarge;
    }
    whole.type = piece.type;
    whole.format = piece.format;
    whole.bytes += piece.bytes;
  }
}

// done with `property` when the owner converted the selection to `target`,
// done without it when it said it cannot.
SelectionOutcome convert(Reader& reader, xcb_atom_t target, std::optional<Property>& property) {
  const Atoms& atoms = reader.atoms;
  property.reset();
  xcb_convert_selection(reader.x->get(), reader.window, atoms.clipboard, target, atoms.transfer,
                        XCB_CURRENT_TIME);
  for (;;) {
    const Event event = reader.x->waitEvent(reader.deadline.get());
    if (event == nullptr) {
      return whySilent(reader);
    }
    if (eventKind(*event) != XCB_SELECTION_NOTIFY) {
      continue;  // the property being written, before the notification
    }
    const auto& notify = *reinterpret_cast<const xcb_selection_notify_event_t*>(event.get());
    if (notify.requestor != reader.window || notify.selection != atoms.clipboard) {
      continue;
    }
    if (notify.property == XCB_ATOM_NONE) {
      return SelectionOutcome::done;
    }
    break;
  }
  Property got;
  SelectionOutcome taken = takeProperty(reader, got);
  if (taken == SelectionOutcome::done && got.type == atoms.incr) {
    taken = receiveIncrementally(reader, got);
  }
  if (taken == SelectionOutcome::done) {
    property = std::move(got);
  }
  return taken;
}

}  // namespace

SelectionOutcome readSelectionText(std::string& text) {
  std::optional<Reader> reader;
  if (const SelectionOutcome connected = connectReader(kReadTimeCap, reader);
      connected != SelectionOutcome::done) {
    return connected;
  }
  for (const xcb_atom_t target : {reader->atoms.utf8String, xcb_atom_t{XCB_ATOM_STRING}}) {
    std::optional<Property> property;
    // An owner that does not answer one target will not answer the next.
    if (const SelectionOutcome converted = convert(*reader, target, property);
        converted != SelectionOutcome::done) {
      return converted;
    }
    if (property && property->format == 8) {
      std::string& bytes = property->bytes;
      bytes.resize(::strnlen(bytes.c_str(), bytes.size()));
      text = std::move(bytes);
      return SelectionOutcome::done;
    }
  }
  return SelectionOutcome::noText;
}

SelectionOutcome selectionOffersText() {
  std::optional<Reader> reader;
  if (const SelectionOutcome connected = connectReader(kAnswerTime, reader);
      connected != SelectionOutcome::done) {
    return connected;
  }
  const Atoms& atoms = reader->atoms;
  std::optional<Property> property;
  if (const SelectionOutcome converted = convert(*reader, atoms.targets, property);
      converted != SelectionOutcome::done) {
    return converted;
  }
  if (!property || property->format != 32) {
    return SelectionOutcome::noText;
  }
  const std::string& list = property->bytes;
  const xcb_atom_t textTargets[] = {atoms.utf8String, XCB_ATOM_STRING, atoms.text, atoms.textPlain,
                                    atoms.textPlainUtf8};
  for (std::size_t at = 0; at + sizeof(xcb_atom_t) <= list.size(); at += sizeof(xcb_atom_t)) {
    xcb_atom_t target;
    std::memcpy(&target, list.data() + at, sizeof target);
    if (std::find(std::begin(textTargets), std::end(textTargets), target) !=
        std::end(textTargets)) {
      return SelectionOutcome::done;
    }
  }
  return SelectionOutcome::noText;
}

SelectionOutcome clearSelection() {
  const auto deadline = stepDeadline();
  bool silent = false;
  auto x = Connection::open(deadline, silent);
  if (x == nullptr) {
    return silent ? SelectionOutcome::timedOut : SelectionOutcome::noServer;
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
