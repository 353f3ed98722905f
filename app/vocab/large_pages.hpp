// Advice that a large buffer, not yet touched, be backed by large pages.
#pragma once

#include <cstddef>

namespace cmdcode::vocab {

// Asks the system to back the whole pages of [start, start + bytes) with
// large pages when it first touches them. A million words fill some 30 MB
// of buffers; in 4 KiB pages that is over 7,000 page faults, a quarter of
// the run on a virtual machine, where each costs several microseconds.
// Advice only: where the system has no such pages, or refuses, nothing
// changes but the time. Call it before the buffer is first written.
void adviseLargePages(const void* start, std::size_t bytes);

}  // namespace cmdcode::vocab
