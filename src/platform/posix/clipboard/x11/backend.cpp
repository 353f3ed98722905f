/*
 * Serves the X11 clipboard through the x11 selection calls. Each operation forwards to its x11
 * function and turns the outcome into a bool, rebuilding the failure message each time from the
 * outcome and this display's wording. The display value stored here appears only in names and
 * messages; the x11 calls are not given it.
 */
#include "platform/posix/clipboard/x11/backend.hpp"

#include "platform/posix/clipboard/selection_failure.hpp"
#include "platform/posix/clipboard/x11/selection.hpp"
#include "platform/posix/environment.hpp"

namespace cmdcode::platform {
namespace {

class X11Clipboard final : public ClipboardBackend {
 public:
  explicit X11Clipboard(std::string display) : display_(std::move(display)) {}

  std::string name() const override { return "the X11 clipboard of " + display(); }

  bool hasText() override { return succeeded(x11::selectionOffersText()); }
  bool readText(std::string& text) override { return succeeded(x11::readSelectionText(text)); }
  bool writeText(std::string_view text) override { return succeeded(x11::publishText(text)); }
  bool clear() override { return succeeded(x11::clearSelection()); }

  std::string failure() const override { return why_; }

 private:
  std::string display() const {
    return "DISPLAY=" + (display_.empty() ? std::string("(unset)") : escaped(display_));
  }

  // The message parts all name the display, so a message reads the same whichever operation
  // failed; only done counts as success.
  bool succeeded(SelectionOutcome outcome) {
    why_ = selectionFailure(
        outcome, {.clipboard = name(),
                  .server = "the X server at " + display(),
                  .unreachable = "no X server could be reached at " + display(),
                  .refused = "the X server at " + display() +
                             " did not give the selection to this program"});
    return outcome == SelectionOutcome::done;
  }

  std::string display_;
  std::string why_;
};

}  // namespace

std::unique_ptr<ClipboardBackend> makeX11Clipboard(std::string display) {
  return std::make_unique<X11Clipboard>(std::move(display));
}

}  // namespace cmdcode::platform
