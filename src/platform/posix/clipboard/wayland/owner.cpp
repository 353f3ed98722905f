// Each text handed over becomes a data source of its own, offered as the
// text types and made the selection; the compositor then cancels the
// source it replaces. Each `send` of a source gets a pipe, which is written
// without blocking (pipe_transfers.hpp).
//
// Its waits have no bound of their own: while the parent lives, each
// hand-over is bounded by the owner's own timer and by the parent, which
// ends the owner when it runs out of time; after that, a compositor that
// stops answering only keeps it waiting for the compositor.
#include "platform/posix/clipboard/wayland/owner.hpp"

#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "platform/posix/clipboard/latin1.hpp"
#include "platform/posix/clipboard/owner_messages.hpp"
#include "platform/posix/clipboard/wayland/connection.hpp"
#include "platform/posix/clipboard/wayland/pipe_transfers.hpp"
#include "platform/posix/environment.hpp"

namespace cmdcode::platform::wayland {
namespace {

using Text = std::shared_ptr<const std::string>;

struct Source {
  wl_proxy* proxy;
  Text text;
  Text latin1;        // the text in Latin-1; null when it cannot be
  std::size_t types;  // how many of kTextTypes it is offered as
};

class Owner {
 public:
  Owner(std::unique_ptr<Connection> connection, int channel)
      : wayland_(std::move(connection)), device_(*wayland_), channel_(channel) {}

  [[noreturn]] void run() {
    for (;;) {
      if (device_.finished() || (channel_ < 0 && current_ == nullptr && transfers_.empty())) {
        ::_exit(0);
      }
      wl_display* display = wayland_->display();
      while (wl_display_prepare_read(display) != 0) {
        dispatchPending();
      }
      const bool flushed = wl_display_flush(display) >= 0;
      if (!flushed && errno != EAGAIN) {
        ::_exit(0);  // the compositor is gone
      }
      std::vector<pollfd> watched;
      watched.push_back(
          {wl_display_get_fd(display), static_cast<short>(flushed ? POLLIN : POLLIN | POLLOUT), 0});
      watched.push_back({channel_, POLLIN, 0});  // a negative one is left out by poll
      transfers_.watch(watched);
      const int ready = ::poll(watched.data(), watched.size(), pollTimeout());
      if (ready > 0 && (watched[0].revents & (POLLIN | POLLERR | POLLHUP)) != 0) {
        if (wl_display_read_events(display) < 0) {
          ::_exit(0);
        }
      } else {
        wl_display_cancel_read(display);
      }
      dispatchPending();
      if (ready > 0 && channel_ >= 0 && watched[1].revents != 0) {
        receiveFromParent();
      }
      if (ready > 0) {
        transfers_.writeReady(std::span(watched).subspan(2));
      }
      transfers_.endIdle(Clock::now());
    }
  }

 private:
  void dispatchPending() {
    if (wl_display_dispatch_pending(wayland_->display()) < 0) {
      ::_exit(0);
    }
  }

  void receiveFromParent() {
    auto order = receiveOwnerOrder(channel_);
    if (!order) {
      // The parent has exited, or broke off in the middle of a message.
      ::close(channel_);
      channel_ = -1;
      return;
    }
    const bool done =
        order->kind == OwnerOrder::Kind::setText ? take(std::move(order->text)) : clear();
    answerOwnerOrder(channel_, done);
    if (current_ == nullptr) {
      // Not ours (any more): the parent starts a new owner for its next text.
      ::close(channel_);
      channel_ = -1;
    }
  }

  // Makes a new source with `text` the selection, and says whether it is
  // the selection once the compositor has handled that.
  bool take(std::string text) {
    auto source = std::make_unique<Source>();
    std::optional<std::string> latin1 = latin1Of(text);
    source->types = latin1 ? kTypesOfLatin1Text : kTypesOfOtherText;
    source->text = std::make_shared<const std::string>(std::move(text));
    if (latin1) {
      source->latin1 = latin1->size() == source->text->size()
                           ? source->text
                           : std::make_shared<const std::string>(*std::move(latin1));
    }
    source->proxy = createSource(wayland_->binding(), wayland_->manager());
    static const SourceListener kListener = {sendRequested, cancelled};
    listen(source->proxy, kListener, this);
    for (std::size_t at = 0; at < source->types; ++at) {
      offerType(source->proxy, kTextTypes[at].data());
    }
    const std::string length = std::string(kTextLengthType) + std::to_string(source->text->size());
    offerType(source->proxy, length.c_str());
    setSelection(device_.get(), source->proxy);
    current_ = source->proxy;
    sources_.push_back(std::move(source));
    if (!wayland_->roundTrip(kNoDeadline)) {
      ::_exit(0);
    }
    return current_ != nullptr;
  }

  bool clear() {
    setSelection(device_.get(), nullptr);
    if (!wayland_->roundTrip(kNoDeadline)) {
      ::_exit(0);
    }
    // Our source is cancelled by now, unless another client's selection
    // came in between, and that one the compositor has just cleared.
    dropSource(current_);
    current_ = nullptr;
    return true;
  }

  Source* sourceOf(wl_proxy* proxy) {
    const auto found = std::find_if(sources_.begin(), sources_.end(),
                                    [&](const auto& source) { return source->proxy == proxy; });
    return found == sources_.end() ? nullptr : found->get();
  }

  void dropSource(wl_proxy* proxy) {
    const auto found = std::find_if(sources_.begin(), sources_.end(),
                                    [&](const auto& source) { return source->proxy == proxy; });
    if (found != sources_.end()) {
      destroySource(proxy);
      sources_.erase(found);
    }
  }

  static void sendRequested(void* data, wl_proxy* proxy, const char* type, std::int32_t fd) {
    auto& self = *static_cast<Owner*>(data);
    const Source* source = self.sourceOf(proxy);
    const std::string_view* offered =
        std::begin(kTextTypes) + (source != nullptr ? source->types : 0);
    if (std::find(std::begin(kTextTypes), offered, std::string_view(type)) == offered) {
      ::close(fd);  // a type it was not offered as: nothing
      return;
    }
    self.transfers_.start(fd, isLatin1Type(type) ? source->latin1 : source->text);
  }

  static void cancelled(void* data, wl_proxy* proxy) {
    auto& self = *static_cast<Owner*>(data);
    if (proxy == self.current_) {
      self.current_ = nullptr;
    }
    self.dropSource(proxy);
  }

  int pollTimeout() const {
    return pollTimeoutUntil(transfers_.empty() ? kNoDeadline : transfers_.nextIdle());
  }

  std::unique_ptr<Connection> wayland_;
  Device device_;
  int channel_;
  std::vector<std::unique_ptr<Source>> sources_;
  wl_proxy* current_ = nullptr;  // the source that is the selection
  PipeTransfers transfers_;
};

}  // namespace

void serveSelection(int channel) {
  // A reader that closes its pipe early must not end the owner.
  ::signal(SIGPIPE, SIG_IGN);
  try {
    std::unique_ptr<Connection> connection;
    if (Connection::open(environmentValue("WAYLAND_DISPLAY"), kNoDeadline, connection) ==
        Connection::Opened::ready) {
      Owner(std::move(connection), channel).run();
    }
  } catch (...) {
    // Out of memory: the parent hears of it as the channel closing.
  }
  ::_exit(1);
}

}  // namespace cmdcode::platform::wayland
