// What a person is told of a selection call that failed, the same way for
// X11 and Wayland: what is known of the cause and no more. Internal to the
// library.
#pragma once

#include <string>

#include "platform/posix/clipboard/selection.hpp"

namespace cmdcode::platform {

// The words a backend fills in, its setting already escaped.
struct SelectionWords {
  std::string clipboard;    // "the X11 clipboard of DISPLAY=:0"
  std::string server;       // "the X server at DISPLAY=:0"
  std::string unreachable;  // "no X server could be reached at DISPLAY=:0"
  std::string refused;      // what `refused` means for this backend
};

// Why a call that gave `outcome` failed; "" for done.
std::string selectionFailure(SelectionOutcome outcome, const SelectionWords& words);

}  // namespace cmdcode::platform
