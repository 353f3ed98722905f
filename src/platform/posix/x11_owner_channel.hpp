// The socket between a process and its X11 owner process, both ends: the
// process hands texts over, the owner answers whether it took the selection
// with each. Internal to the library.
#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>

#include "platform/posix/x11_connection.hpp"

namespace cmdcode::platform::x11 {

// The process's end. Every wait ends at `deadline`.

// The id of the owner process, told once by the process that forked it; -1
// when it did not come in time.
pid_t receiveOwnerId(int channel, Clock::time_point deadline);

enum class HandOver { taken, refused, ownerGone, timedOut };

// Hands `text` (at most kTextLimit bytes) to the owner and waits for its
// answer.
HandOver handTextOver(int channel, std::string_view text, Clock::time_point deadline);

// The owner's end. It waits as long as it takes: the process at the other
// end bounds each hand-over and ends the owner when it runs out of time.

// Tells the owner's id; only async-signal-safe calls, for a forked child.
bool tellOwnerId(int channel, pid_t owner);

// The next text handed over; false once the channel has closed or broke off
// in the middle of one.
bool receiveText(int channel, std::string& text);

// Says whether the selection was taken with the text just received.
void answerHandOver(int channel, bool taken);

}  // namespace cmdcode::platform::x11
