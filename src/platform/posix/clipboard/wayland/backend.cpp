/*
 * Adapts the wayland selection calls to the ClipboardBackend interface. Each operation makes one
 * call and passes its SelectionOutcome through succeeded, which turns it into a message for a
 * person and returns whether the call was done. The display string appears only in those messages;
 * it is not passed to the wayland calls. why_ is replaced on every call.
 */
#include "platform/posix/clipboard/wayland/backend.hpp"

#include "platform/posix/clipboard/selection_failure.hpp"
#include "platform/posix/clipboard/wayland/selection.hpp"
#include "platform/posix/environment.hpp"

namespace cmdcode::platform {
namespace {

class WaylandClipboard final : public ClipboardBackend {
 public:
  explicit WaylandClipboard(std::string display) : display_(std::move(display)) {}

  std::string name() const override { return "the Wayland clipboard of " + display(); }

  bool hasText() override { return succeeded(wayland::selectionOffersText()); }
  bool readText(std::string& text) override {
    return succeeded(wayland::readSelectionText(text));
  }
  bool writeText(std::string_view text) override { return succeeded(wayland::publishText(text)); }
  bool clear() override { return succeeded(wayland::clearSelection()); }

  std::string failure() const override { return why_; }

 private:
  std::string display() const {
    // An empty value shows as (unset); any other value goes through escaped before it reaches a
    // message.
    return "WAYLAND_DISPLAY=" + (display_.empty() ? std::string("(unset)") : escaped(display_));
  }

  // why_ is assigned whatever the outcome, so failure() always describes the most recent call.
  bool succeeded(SelectionOutcome outcome) {
    why_ = selectionFailure(
        outcome,
        {.clipboard = name(),
         .server = "the compositor at " + display(),
         .unreachable = "no compositor with a data-control protocol could be reached at " +
                        display(),
         .refused = "another program took the selection on " + display() + " at once"});
    return outcome == SelectionOutcome::done;
  }

  std::string display_;
  std::string why_;
};

}  // namespace

std::unique_ptr<ClipboardBackend> makeWaylandClipboard(std::string display) {
  return std::make_unique<WaylandClipboard>(std::move(display));
}

}  // namespace cmdcode::platform
