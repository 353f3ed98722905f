// The INCR transfers an owner has under way: one per requestor's window and
// property, each waiting for its requestor to ask for the next piece. Every
// operation takes constant time, however many there are, and there are never
// more than kOpenTransfersLimit: requestors that start transfers and never
// continue them cost the owner nothing but the oldest of them. Internal to
// the library.
#pragma once

#include <xcb/xcb.h>

#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "platform/posix/clipboard/x11/connection.hpp"

namespace cmdcode::platform::x11 {

// More than this are never under way: a new one ends the one that has waited
// longest. Far more than the requestors that paste at once.
inline constexpr std::size_t kOpenTransfersLimit = 1024;

// A requestor that has not asked for the next piece for this long has gone
// away.
inline constexpr std::chrono::seconds kTransferIdle{10};

struct IncrTransfer {
  xcb_window_t requestor;
  xcb_atom_t property;
  xcb_atom_t type;
  // The text as it was when asked for, whatever is set since.
  std::shared_ptr<const std::string> text;
  std::size_t sent = 0;
  Clock::time_point lastStep;
};

class IncrTransfers {
 public:
  using Iterator = std::list<IncrTransfer>::iterator;

  // `unwatch` is told of each requestor window that no transfer is left for.
  explicit IncrTransfers(std::function<void(xcb_window_t)> unwatch)
      : unwatch_(std::move(unwatch)) {}

  bool empty() const { return byAge_.empty(); }
  std::size_t size() const { return byAge_.size(); }

  // Adds a transfer, ending one of the same window and property first, and
  // the one that has waited longest when there are too many.
  void start(IncrTransfer transfer) {
    // Counted first, so that the window stays watched whatever ends here.
    ++perWindow_[transfer.requestor];
    if (const auto same = find(transfer.requestor, transfer.property)) {
      end(*same);
    }
    if (byAge_.size() >= kOpenTransfersLimit) {
      end(byAge_.begin());
    }
    byAge_.push_back(std::move(transfer));
    byKey_.emplace(key(byAge_.back().requestor, byAge_.back().property), std::prev(byAge_.end()));
  }

  std::optional<Iterator> find(xcb_window_t requestor, xcb_atom_t property) {
    const auto found = byKey_.find(key(requestor, property));
    if (found == byKey_.end()) {
      return std::nullopt;
    }
    return found->second;
  }

  // Marks a step just taken: the transfer is now the one that has waited
  // least.
  void stepped(Iterator transfer, Clock::time_point now) {
    transfer->lastStep = now;
    byAge_.splice(byAge_.end(), byAge_, transfer);
  }

  void end(Iterator transfer) {
    const xcb_window_t requestor = transfer->requestor;
    byKey_.erase(key(requestor, transfer->property));
    byAge_.erase(transfer);
    const auto count = perWindow_.find(requestor);
    if (--count->second == 0) {
      perWindow_.erase(count);
      unwatch_(requestor);
    }
  }

  // Ends those idle for kTransferIdle by `now`.
  void endIdle(Clock::time_point now) {
    while (!byAge_.empty() && now - byAge_.front().lastStep >= kTransferIdle) {
      end(byAge_.begin());
    }
  }

  // When the next one falls idle; only when there is one.
  Clock::time_point nextIdle() const { return byAge_.front().lastStep + kTransferIdle; }

 private:
  static std::uint64_t key(xcb_window_t requestor, xcb_atom_t property) {
    return std::uint64_t{requestor} << 32 | property;
  }

  std::function<void(xcb_window_t)> unwatch_;
  // Least recently stepped first.
  std::list<IncrTransfer> byAge_;
  std::unordered_map<std::uint64_t, Iterator> byKey_;
  std::unordered_map<xcb_window_t, std::size_t> perWindow_;
};

}  // namespace cmdcode::platform::x11
