// The X11 clipboard (the CLIPBOARD selection) as the POSIX clipboard uses
// it. Every call is bounded in time: a display that is gone or has stopped
// answering makes it fail, never hang. Internal to the library.
#pragma once

#include <string>
#include <string_view>

#include "platform/posix/clipboard/selection.hpp"

namespace cmdcode::platform::x11 {

// Whether this build reaches X11 at all: false when built without libxcb.
bool available();

// Makes `text` the CLIPBOARD text, served by this process's owner process,
// which is started the first time and outlives the process. Done only once
// the selection is ours with this text; a publication reported as failed
// never takes effect later.
SelectionOutcome publishText(std::string_view text);

// The CLIPBOARD text as UTF8_STRING, else as STRING, however large, cut at
// its first NUL. noText when there is no owner or it offers neither;
// ownerSilent when it does not deliver whole in time (see kAnswerTime);
// tooLarge when it delivers more than kSelectionTextLimit; timedOut when the
// server itself stops answering.
SelectionOutcome readSelectionText(std::string& text);

// done when the owner of CLIPBOARD lists a text among its TARGETS within
// kAnswerTime; noText when there is no owner or it lists none.
SelectionOutcome selectionOffersText();

// Leaves CLIPBOARD without an owner, whoever held it; the owner is told and
// lets go.
SelectionOutcome clearSelection();

}  // namespace cmdcode::platform::x11
