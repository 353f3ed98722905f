// The X11 clipboard (the CLIPBOARD selection) as the POSIX clipboard uses
// it. Every call is bounded in time: a display that is gone or has stopped
// answering makes it fail, never hang. Internal to the library.
#pragma once

#include <string>
#include <string_view>

namespace cmdcode::platform::x11 {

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
// not deliver in time.
bool readSelectionText(std::string& text);

// Whether the owner of CLIPBOARD lists a text among its TARGETS.
bool selectionOffersText();

// Leaves CLIPBOARD without an owner, whoever held it; the owner is told and
// lets go. False when the server could not be reached.
bool releaseSelection();

}  // namespace cmdcode::platform::x11
