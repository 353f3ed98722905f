// The Wayland clipboard (the seat's selection) as the library reaches it
// itself, through the data-control protocols, with no window and no helper
// program. Every call is bounded in time: a compositor that is gone or has
// stopped answering makes it fail, never hang. Internal to the library.
#pragma once

#include <chrono>
#include <string>
#include <string_view>

#include "platform/posix/clipboard/selection.hpp"

namespace cmdcode::platform::wayland {

// How long one step may wait on the compositor: the connection with its
// first round trip, each later round trip, the owner process's answer.
inline constexpr std::chrono::milliseconds kStepTimeout{2000};

// Whether this build has its own Wayland client: false when built without
// libwayland-client.
bool available();

// What the compositor of `display` (WAYLAND_DISPLAY's value) offers.
enum class DataControl {
  offered,     // ext-data-control-v1 or wlr-data-control-unstable-v1
  notOffered,  // neither (GNOME's mutter, Weston)
  noAnswer,    // it did not complete a round trip within a step
};
// Asks the compositor once per process and display: a compositor that
// offered a protocol is taken to offer it for the rest of the process.
DataControl dataControl(std::string_view display);
// Whether dataControl has found a protocol on `display` in this process.
bool dataControlKnown(std::string_view display);

// Makes `text` the selection, served by this process's owner process, which
// is started the first time and outlives the process. Done only once the
// compositor has made it the selection; a publication reported as failed
// never takes effect later. noServer: no compositor could be reached, or
// it offers neither protocol.
SelectionOutcome publishText(std::string_view text);

// Leaves the seat without a selection: through this process's owner when it
// has one, which then ends.
SelectionOutcome clearSelection();

// The selection's text in the first text type it is offered as (see
// binding.hpp), cut at its first NUL, received within one ReadDeadline.
SelectionOutcome readSelectionText(std::string& text);

// done when the selection is offered as a text, noText when it is not (or
// there is none); timedOut when the compositor has not said within a step.
SelectionOutcome selectionOffersText();

}  // namespace cmdcode::platform::wayland
