// The X11 clipboard (the CLIPBOARD selection) as the POSIX clipboard uses
// it. Every call is bounded in time: a display that is gone or has stopped
// answering makes it fail, never hang. Internal to the library.
#pragma once

#include <chrono>
#include <string>
#include <string_view>

namespace cmdcode::platform::x11 {

// How long a reader waits for the owner of CLIPBOARD, from the start of the
// call: kAnswerTime, and kTimePerMiB more for each MiB it has delivered, up
// to kReadTimeCap for the text. With the question of whether it offers a
// text first, clipboardGetText waits 30 s at most, as its header says.
inline constexpr std::chrono::seconds kAnswerTime{5};
inline constexpr std::chrono::seconds kTimePerMiB{1};
inline constexpr std::chrono::seconds kReadTimeCap{25};

// Whether this build reaches X11 at all: false when built without libxcb.
bool available();

enum class Publication {
  published,
  tooLarge,  // over kTextLimit
  noServer,  // no owner process could connect to the server
  refused,   // the server did not give the selection
  timedOut,  // the server did not answer within a step's time
};

// Makes `text` the CLIPBOARD text, served by this process's owner process,
// which is started the first time and outlives the process. Published only
// once the selection is ours with this text; a publication reported as
// failed never takes effect later.
Publication publishText(std::string_view text);

// The CLIPBOARD text as UTF8_STRING, else as STRING, however large, cut at
// its first NUL. False when there is no owner, it offers neither, or it does
// not deliver in time (see kAnswerTime).
bool readSelectionText(std::string& text);

// Whether the owner of CLIPBOARD lists a text among its TARGETS; false when
// it has not said so within kAnswerTime.
bool selectionOffersText();

// Leaves CLIPBOARD without an owner, whoever held it; the owner is told and
// lets go. False when the server could not be reached.
bool releaseSelection();

}  // namespace cmdcode::platform::x11
