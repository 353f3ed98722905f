/*
 * Turns a selection outcome into a sentence for a person, built from the backend's own words so
 * that X11 and Wayland failures read alike; done gives an empty string.
 */
#include "platform/posix/clipboard/selection_failure.hpp"

namespace cmdcode::platform {

std::string selectionFailure(SelectionOutcome outcome, const SelectionWords& words) {
  switch (outcome) {
    case SelectionOutcome::done:
      return "";
    case SelectionOutcome::noText:
      return "there is no text on " + words.clipboard;
    case SelectionOutcome::tooLarge:
      // The byte limit is shifted down to whole MiB, so 64 << 20 bytes reads as 64 MiB.
      return "the text is larger than " + std::to_string(kSelectionTextLimit >> 20) + " MiB";
    case SelectionOutcome::noServer:
      return words.unreachable + " (is it running, and may this user connect to it?)";
    case SelectionOutcome::refused:
      return words.refused;
    case SelectionOutcome::timedOut:
      // It may have been used a moment ago: a frozen server is no missing one.
      return words.server + " did not answer in time";
    case SelectionOutcome::ownerSilent:
      return "the program that owns the selection on " + words.clipboard +
             " did not answer in time";
    case SelectionOutcome::cut:
      return "the program that owns the selection on " + words.clipboard +
             " ended the text before all of it had come (it may be serving too many readers)";
  }
  // Reached only for a value outside the enum's named cases.
  return "";
}

}  // namespace cmdcode::platform
