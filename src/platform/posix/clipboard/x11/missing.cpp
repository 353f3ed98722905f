// A build without libxcb has no X11 clipboard: every call fails, and the
// POSIX clipboard never picks X11 by itself.
#include "platform/posix/clipboard/x11/selection.hpp"

namespace cmdcode::platform::x11 {

bool available() { return false; }
SelectionOutcome publishText(std::string_view) { return SelectionOutcome::noServer; }
SelectionOutcome readSelectionText(std::string&) { return SelectionOutcome::noServer; }
SelectionOutcome selectionOffersText() { return SelectionOutcome::noServer; }
SelectionOutcome clearSelection() { return SelectionOutcome::noServer; }

}  // namespace cmdcode::platform::x11
