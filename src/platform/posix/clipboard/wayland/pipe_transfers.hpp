// The transfers an owner has under way: one per reader's pipe, which the
// compositor handed over with the reader's request. Each is written without
// blocking, as much as its pipe takes at a time, so that a reader that takes
// its time holds up no other reader and no order from the parent. There are
// never more than kOpenTransfersLimit under way: beyond that a text that the
// pipe takes whole at once is still sent, and any other is refused (its pipe
// closed with nothing written) rather than exhaust the owner's descriptors.
// Internal to the library.
#pragma once

#include <poll.h>

#include <chrono>
#include <cstddef>
#include <list>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/posix/system_calls.hpp"

namespace cmdcode::platform::wayland {

inline constexpr std::size_t kOpenTransfersLimit = 1024;

// A reader that takes nothing for this long is given up on.
inline constexpr std::chrono::seconds kTransferIdle{10};

class PipeTransfers {
 public:
  PipeTransfers() = default;
  ~PipeTransfers();
  PipeTransfers(const PipeTransfers&) = delete;
  PipeTransfers& operator=(const PipeTransfers&) = delete;

  bool empty() const { return transfers_.empty(); }
  std::size_t size() const { return transfers_.size(); }

  // Sends `text` (as it is now, whatever is set since) into `pipe`, which
  // becomes this object's to close, writing what it takes at once. With
  // kOpenTransfersLimit under way, only a text that goes whole at once is
  // sent; the pipe of any other is closed with nothing in it.
  void start(int pipe, std::shared_ptr<const std::string> text);

  // Adds one entry per transfer, in order, for a poll of whether it can
  // take more.
  void watch(std::vector<pollfd>& watched) const;
  // Writes to each whose entry the poll found ready: `polled` is what
  // watch() added, polled since, and transfers started in between come after
  // it.
  void writeReady(std::span<const pollfd> polled);

  // Ends those that have taken nothing for kTransferIdle by `now`.
  void endIdle(Clock::time_point now);
  // When the next one falls idle; only when there is one.
  Clock::time_point nextIdle() const;

 private:
  struct Transfer {
    int pipe;
    std::shared_ptr<const std::string> text;
    std::size_t sent;
    Clock::time_point lastProgress;
  };
  using Iterator = std::list<Transfer>::iterator;

  // Writes what the pipe takes; false once the transfer is over (all
  // written, or the reader gone).
  static bool write(Transfer& transfer);
  Iterator end(Iterator transfer);

  std::list<Transfer> transfers_;
};

}  // namespace cmdcode::platform::wayland
