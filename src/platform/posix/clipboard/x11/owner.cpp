// The owner answers each SelectionRequest by writing the target into the
// requestor's property and sending it a SelectionNotify. Texts larger than
// the largest request the server takes go by INCR: an announcement, then a
// piece each time the requestor deletes the previous one, then an empty
// piece.
//
// Its waits have no bound of their own: while the parent lives, each
// hand-over is bounded by the owner's own timer and by the parent, which
// ends the owner when it runs out of time; after that, a server that stops
// answering only keeps it waiting for the server.
#include "platform/posix/clipboard/x11/owner.hpp"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/posix/clipboard/latin1.hpp"
#include "platform/posix/clipboard/owner_messages.hpp"
#include "platform/posix/clipboard/x11/connection.hpp"
#include "platform/posix/clipboard/x11/incr_transfers.hpp"
#include "platform/posix/system_calls.hpp"

namespace cmdcode::platform::x11 {
namespace {

using Text = std::shared_ptr<const std::string>;

// The most a common reader takes from one property: xsel 1.2 cuts a longer
// one to this, without a word.
constexpr std::size_t kLargestProperty = 4'000'000;

// X timestamps wrap around every 49 days; `time` is not before `since` when
// it lies less than half that turn after it.
bool notBefore(xcb_timestamp_t time, xcb_timestamp_t since) {
  return static_cast<std::int32_t>(time - since) >= 0;
}

class Owner {
 public:
  Owner(std::unique_ptr<Connection> x, const Atoms& atoms, int channel)
      : x_(std::move(x)),
        atoms_(atoms),
        channel_(channel),
        window_(x_->createWindow(XCB_EVENT_MASK_PROPERTY_CHANGE)),
        // The largest ChangeProperty that fits one request, less its header:
        // with BIG-REQUESTS, which asking for the length turns on where the
        // server has it, megabytes (16 MiB from Xorg and Xvfb) rather than
        // the 256 KiB of plain requests. Some bridges (Xwayland's to
        // Wayland readers) mishandle INCR, which is used only beyond that,
        // or beyond what readers take from one property.
        pieceSize_(std::min(std::size_t{xcb_get_maximum_request_length(x_->get())} * 4 - 64,
                            kLargestProperty)) {}

  [[noreturn]] void run() {
    for (;;) {
      while (const Event event = x_->pendingEvent()) {
        handle(*event);
      }
      if (x_->broken() || (channel_ < 0 && !owning_)) {
        ::_exit(0);
      }
      transfers_.endIdle(Clock::now());
      xcb_flush(x_->get());
      pollfd watched[2] = {{xcb_get_file_descriptor(x_->get()), POLLIN, 0}, {channel_, POLLIN, 0}};
      const int ready = ::poll(watched, channel_ >= 0 ? 2 : 1, pollTimeout());
      if (ready > 0 && channel_ >= 0 && watched[1].revents != 0) {
        receiveFromParent();
      }
    }
  }

 private:
  void receiveFromParent() {
    auto order = receiveOwnerOrder(channel_);
    if (!order) {  // the parent has exited, or broke off in the middle
      ::close(channel_);
      channel_ = -1;
      return;
    }
    // The parent clears CLIPBOARD itself, which ends this owner: an order
    // to is refused like a text not taken.
    bool taken = false;
    if (order->kind == OwnerOrder::Kind::setText) {
      sevenBit_ = isSevenBit(order->text);
      std::optional<std::string> latin1 = sevenBit_ ? std::nullopt : latin1Of(order->text);
      text_ = std::make_shared<const std::string>(std::move(order->text));
      latin1_ = sevenBit_  ? text_
                : latin1 ? std::make_shared<const std::string>(*std::move(latin1))
                         : nullptr;
      taken = acquire();
    }
    answerOwnerOrder(channel_, taken);
    if (!taken) {
      ::_exit(0);
    }
  }

  // Takes the selection anew for every text, so that whoever watches the
  // clipboard sees a change even while the owner stays the same. One round
  // trip: the selection is taken at the server's current time, and a change
  // to our own property sent just before it tells what that time was (its
  // event comes before the reply that confirms the taking).
  bool acquire() {
    xcb_change_property(x_->get(), XCB_PROP_MODE_APPEND, window_, atoms_.transfer, XCB_ATOM_STRING,
                        8, 0, nullptr);
    xcb_set_selection_owner(x_->get(), window_, atoms_.clipboard, XCB_CURRENT_TIME);
    const auto owner = x_->clipboardOwner(atoms_, kNoDeadline);
    if (!owner) {
      ::_exit(0);  // the display is gone
    }
    owning_ = *owner == window_;
    std::vector<Event> others;
    while (Event event = x_->queuedEvent()) {
      const auto& change = *reinterpret_cast<const xcb_property_notify_event_t*>(event.get());
      if (eventKind(*event) == XCB_PROPERTY_NOTIFY && change.window == window_ &&
          change.atom == atoms_.transfer) {
        ownedSince_ = change.time;
      } else {
        others.push_back(std::move(event));
      }
    }
    for (const Event& event : others) {
      handle(*event);
    }
    return owning_;
  }

  void handle(const xcb_generic_event_t& event) {
    switch (eventKind(event)) {
      case XCB_SELECTION_REQUEST:
        answer(reinterpret_cast<const xcb_selection_request_event_t&>(event));
        break;
      case XCB_PROPERTY_NOTIFY:
        continueTransfer(reinterpret_cast<const xcb_property_notify_event_t&>(event));
        break;
      case XCB_SELECTION_CLEAR:
        // It may predate our latest taking of the selection: the server says
        // whether another client holds it now.
        if (reinterpret_cast<const xcb_selection_clear_event_t&>(event).selection ==
            atoms_.clipboard) {
          const auto owner = x_->clipboardOwner(atoms_, kNoDeadline);
          if (!owner || *owner != window_) {
            ::_exit(0);
          }
        }
        break;
      default:
        break;  // errors about requestors that went away, among others
    }
  }

  void answer(const xcb_selection_request_event_t& request) {
    xcb_selection_notify_event_t notify{};
    notify.response_type = XCB_SELECTION_NOTIFY;
    notify.time = request.time;
    notify.requestor = request.requestor;
    notify.selection = request.selection;
    notify.target = request.target;
    notify.property = XCB_ATOM_NONE;
    // Clients of old name no property and mean the target's name.
    const xcb_atom_t property =
        request.property != XCB_ATOM_NONE ? request.property : request.target;
    const bool ours = owning_ && request.selection == atoms_.clipboard &&
                      request.owner == window_ &&
                      (request.time == XCB_CURRENT_TIME || notBefore(request.time, ownedSince_));
    if (ours && provide(request.requestor, property, request.target)) {
      notify.property = property;
    }
    xcb_send_event(x_->get(), 0, request.requestor, XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char*>(&notify));
  }

  // What the text is offered as, TARGETS and TIMESTAMP first. UTF-8 always,
  // as X11's own UTF8_STRING and the MIME type that names its charset.
  // STRING is Latin-1 and TEXT a STRING to most readers: a text whose
  // characters are all in Latin-1 is offered under those too, converted.
  // text/plain without a charset is US-ASCII by MIME's rules (and the
  // locale's charset to some toolkits): only a text of 7-bit bytes, which
  // reads the same in all of them, is offered as that.
  std::span<const xcb_atom_t> offered() const {
    const std::span<const xcb_atom_t> all(offeredTargets_);
    return sevenBit_ ? all : all.first(latin1_ != nullptr ? 6 : 4);
  }

  bool provide(xcb_window_t requestor, xcb_atom_t property, xcb_atom_t target) {
    const std::span<const xcb_atom_t> targets = offered();
    if (target == atoms_.targets) {
      x_->setProperty(requestor, property, XCB_ATOM_ATOM, 32,
                      static_cast<std::uint32_t>(targets.size()), targets.data());
      return true;
    }
    if (target == atoms_.timestamp) {
      x_->setProperty(requestor, property, XCB_ATOM_INTEGER, 32, 1, &ownedSince_);
      return true;
    }
    if (std::find(targets.begin(), targets.end(), target) == targets.end()) {
      return false;
    }
    // TEXT leaves the encoding to the owner: STRING's, Latin-1.
    const bool latin1 = target == atoms_.text || target == XCB_ATOM_STRING;
    const xcb_atom_t type = target == atoms_.text ? xcb_atom_t{XCB_ATOM_STRING} : target;
    const Text& text = latin1 ? latin1_ : text_;
    if (text->size() <= pieceSize_) {
      x_->setProperty(requestor, property, type, 8, static_cast<std::uint32_t>(text->size()),
                      text->data());
      return true;
    }
    startTransfer(requestor, property, type, text);
    return true;
  }

  void startTransfer(xcb_window_t requestor, xcb_atom_t property, xcb_atom_t type,
                     const Text& text) {
    const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_change_window_attributes(x_->get(), requestor, XCB_CW_EVENT_MASK, &events);
    const auto size = static_cast<std::uint32_t>(text->size());
    x_->setProperty(requestor, property, atoms_.incr, 32, 1, &size);
    transfers_.start({requestor, property, type, text, 0, Clock::now()});
  }

  void continueTransfer(const xcb_property_notify_event_t& change) {
    if (change.state != XCB_PROPERTY_DELETE) {
      return;
    }
    const auto transfer = transfers_.find(change.window, change.atom);
    if (!transfer) {
      return;
    }
    const IncrTransfer& at = **transfer;
    const std::size_t count = std::min(at.text->size() - at.sent, pieceSize_);
    x_->setProperty(at.requestor, at.property, at.type, 8, static_cast<std::uint32_t>(count),
                    at.text->data() + at.sent);
    (*transfer)->sent += count;
    if (count == 0) {  // the empty piece that ends it has gone out
      transfers_.end(*transfer);
    } else {
      transfers_.stepped(*transfer, Clock::now());
    }
  }

  int pollTimeout() const {
    return pollTimeoutUntil(transfers_.empty() ? kNoDeadline : transfers_.nextIdle());
  }

  std::unique_ptr<Connection> x_;
  Atoms atoms_;
  int channel_;
  xcb_window_t window_;
  std::size_t pieceSize_;
  Text text_ = std::make_shared<const std::string>();
  // The text in Latin-1, for STRING and TEXT; null when it has a character
  // beyond Latin-1.
  Text latin1_ = text_;
  const xcb_atom_t offeredTargets_[7] = {atoms_.targets,       atoms_.timestamp, atoms_.utf8String,
                                         atoms_.textPlainUtf8, XCB_ATOM_STRING,  atoms_.text,
                                         atoms_.textPlain};
  bool sevenBit_ = true;
  xcb_timestamp_t ownedSince_ = 0;
  bool owning_ = false;
  // A requestor's window whose transfers have all ended no longer sends us
  // its property changes.
  IncrTransfers transfers_{[this](xcb_window_t requestor) {
    const std::uint32_t none = XCB_EVENT_MASK_NO_EVENT;
    xcb_change_window_attributes(x_->get(), requestor, XCB_CW_EVENT_MASK, &none);
  }};
};

}  // namespace

void serveSelection(int channel) {
  try {
    auto x = Connection::openUnbounded();
    Atoms atoms;
    if (x != nullptr && x->internAtoms(atoms, kNoDeadline)) {
      Owner(std::move(x), atoms, channel).run();
    }
  } catch (...) {
    // Out of memory: the parent hears of it as the channel closing.
  }
  ::_exit(1);
}

}  // namespace cmdcode::platform::x11
