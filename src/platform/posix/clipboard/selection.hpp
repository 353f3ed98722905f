// What the X11 and Wayland selections have in common as the POSIX clipboard
// reaches them: one text served by an owner process of ours, read from
// whichever client owns the selection, under the same limits and times.
// Internal to the library.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <string_view>

#include "platform/posix/system_calls.hpp"

namespace cmdcode::platform {

// Texts larger than this are refused both ways rather than exhaust memory.
inline constexpr std::size_t kSelectionTextLimit = std::size_t{64} << 20;

// How long a reader waits for the selection's owner, from the start of the
// call: kAnswerTime, and kTimePerMiB more for each MiB it has delivered, up
// to kReadTimeCap for the text. With the question of whether it offers a
// text first, clipboardGetText waits 30 s at most, as its header says.
inline constexpr std::chrono::seconds kAnswerTime{5};
inline constexpr std::chrono::seconds kTimePerMiB{1};
inline constexpr std::chrono::seconds kReadTimeCap{25};

// How publishing, reading or clearing the selection went.
enum class SelectionOutcome {
  done,
  noText,    // the selection is not offered as a text (or there is none)
  tooLarge,  // over kSelectionTextLimit
  noServer,  // no X server or compositor could be reached, or it lacks what we need
  refused,   // the server did not give us the selection, or another client took it at once
  timedOut,  // the X server or compositor did not answer within its bound
  ownerSilent,  // the server answers, the selection's owner did not in time
  cut,          // the owner ended the text before all of it had come
};

// One read's time, which every wait of the read takes what is left of: an
// owner that never answers, or feeds its text a byte at a time, makes the
// read fail, never hang while the caller holds the user's clipboard. It
// grows with the text received, so that a large text that comes at a steady
// pace is had whole, up to `cap` after the read began.
class ReadDeadline {
 public:
  explicit ReadDeadline(Clock::duration cap) : start_(Clock::now()), cap_(cap) {}

  Clock::time_point get() const {
    const auto mebibytes = static_cast<Clock::rep>(received_ >> 20);
    return start_ + std::min<Clock::duration>(kAnswerTime + kTimePerMiB * mebibytes, cap_);
  }
  void received(std::size_t bytes) { received_ += bytes; }

 private:
  Clock::time_point start_;
  Clock::duration cap_;
  std::size_t received_ = 0;
};

// Whether `text` reads the same as ASCII, Latin-1 and UTF-8: only such a
// text is offered under the names whose charset is not UTF-8.
inline bool isSevenBit(std::string_view text) {
  return std::all_of(text.begin(), text.end(),
                     [](char byte) { return static_cast<unsigned char>(byte) < 0x80; });
}

}  // namespace cmdcode::platform
