// A build without libxcb has no X11 clipboard: every call fails, and the
// POSIX clipboard never picks X11 by itself.
#include "platform/posix/clipboard/x11/selection.hpp"

namespace cmdcode::platform::x11 {

bool available() { return false; }
Publication publishText(std::string_view) { return Publication::noServer; }
bool readSelectionText(std::string&) { return false; }
bool selectionOffersText() { return false; }
bool releaseSelection() { return false; }

}  // namespace cmdcode::platform::x11
