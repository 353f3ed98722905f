// A build without libwayland-client has no Wayland client of its own: every
// call fails, and the POSIX clipboard never picks it by itself.
#include "platform/posix/clipboard/wayland/selection.hpp"

namespace cmdcode::platform::wayland {

bool available() { return false; }
DataControl dataControl(std::string_view) { return DataControl::notOffered; }
bool dataControlKnown(std::string_view) { return false; }
SelectionOutcome publishText(std::string_view) { return SelectionOutcome::noServer; }
SelectionOutcome clearSelection() { return SelectionOutcome::noServer; }
SelectionOutcome readSelectionText(std::string&) { return SelectionOutcome::noServer; }
SelectionOutcome selectionOffersText() { return SelectionOutcome::noServer; }

}  // namespace cmdcode::platform::wayland
