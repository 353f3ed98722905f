// What a process and its selection owner (x11/owner.cpp, wayland/owner.cpp)
// say to each other, both ends: the process orders the owner to take the
// selection with a text, or to leave it; the owner answers whether it has
// done so. The messages travel as owner-process messages (owner_process.hpp),
// which bound the process's waits and end an owner that does not answer in
// time. Internal to the library.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/posix/clipboard/selection.hpp"
#include "platform/posix/owner_process.hpp"

namespace cmdcode::platform {

struct OwnerOrder {
  enum class Kind {
    setText,  // take the selection with `text`
    clear,    // leave the seat without a selection
  };
  Kind kind;
  std::string text;  // at most kSelectionTextLimit bytes; empty for clear
};

// An order as one message, and back. Decoding refuses what no process of
// ours sends: nothing at all, an unknown order, a clear with a text, a text
// over the limit.
std::string encodeOwnerOrder(OwnerOrder::Kind kind, std::string_view text = {});
std::optional<OwnerOrder> decodeOwnerOrder(std::string message);

// The process's end. Hands the order to the owner, started first when there is
// none, and waits for its answer until the deadline: done, refused (the
// owner has not done it, and ends by itself), noServer (no owner could be
// started, or a new one ended at once: it could not reach its server) or
// timedOut (the owner has been ended, and the order never takes effect).
SelectionOutcome tellSelectionOwner(OwnerProcess& owner, OwnerOrder::Kind kind,
                                    std::string_view text, Clock::time_point deadline);

// The owner's end. It waits as long as it takes: its own timer and the
// process at the other end bound each order.

// The next order; nullopt once the channel has closed or broke off in the
// middle of one, or carried what is not an order.
std::optional<OwnerOrder> receiveOwnerOrder(int channel);

// Says whether the order just received was done.
void answerOwnerOrder(int channel, bool done);

}  // namespace cmdcode::platform
