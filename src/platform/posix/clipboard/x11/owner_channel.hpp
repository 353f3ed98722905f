// What a process and its X11 owner process say to each other, both ends:
// the process hands texts over, the owner answers whether it took the
// selection with each. The messages travel as owner-process messages
// (owner_process.hpp), which bound the process's waits and end an owner
// that does not answer in time. Internal to the library.
#pragma once

#include <string>
#include <string_view>

#include "platform/posix/clipboard/x11/connection.hpp"
#include "platform/posix/owner_process.hpp"

namespace cmdcode::platform::x11 {

// The process's end.

enum class HandOver {
  taken,     // the owner has the selection with the text
  refused,   // the server did not give it the selection; the owner has ended
  noOwner,   // no owner could be started, or a new one ended at once
  timedOut,  // no answer by the deadline; the owner has been ended
};

// Hands `text` (at most kTextLimit bytes) to the owner, started first when
// there is none, and waits for its answer until the deadline.
HandOver handTextOver(OwnerProcess& owner, std::string_view text, Clock::time_point deadline);

// The owner's end. It waits as long as it takes: its own timer and the
// process at the other end bound each hand-over.

// The next text handed over; false once the channel has closed or broke off
// in the middle of one.
bool receiveText(int channel, std::string& text);

// Says whether the selection was taken with the text just received.
void answerHandOver(int channel, bool taken);

}  // namespace cmdcode::platform::x11
