#include "platform/posix/clipboard/wayland/backend.hpp"

#include "platform/posix/clipboard/wayland/selection.hpp"
#include "platform/posix/environment.hpp"

namespace cmdcode::platform {
namespace {

class WaylandClipboard final : public ClipboardBackend {
 public:
  explicit WaylandClipboard(std::string display) : display_(std::move(display)) {}

  std::string name() const override { return "the Wayland clipboard of " + display(); }

  bool hasText() override { return wayland::selectionOffersText(); }

  bool readText(std::string& text) override {
    return succeeded(wayland::readSelectionText(text),
                     "no text came from the owner of the selection in time");
  }

  bool writeText(std::string_view text) override {
    return succeeded(wayland::publishText(text), "");
  }

  bool clear() override { return succeeded(wayland::clearSelection(), ""); }

  std::string failure() const override { return why_; }

 private:
  std::string display() const {
    return "WAYLAND_DISPLAY=" + (display_.empty() ? std::string("(unset)") : escaped(display_));
  }

  bool succeeded(SelectionOutcome outcome, const char* lateText) {
    switch (outcome) {
      case SelectionOutcome::done:
        return true;
      case SelectionOutcome::noText:
        why_ = "the selection on " + display() + " is not offered as text";
        break;
      case SelectionOutcome::tooLarge:
        why_ = "the text is larger than 64 MiB";
        break;
      case SelectionOutcome::noServer:
        why_ = "no compositor with a data-control protocol could be reached at " + display() +
               " (is it running, and may this user connect to it?)";
        break;
      case SelectionOutcome::refused:
        why_ = "another program took the selection on " + display() + " at once";
        break;
      case SelectionOutcome::timedOut:
        why_ = *lateText != '\0' ? std::string(lateText) + " on " + display()
                                 : "the compositor at " + display() + " did not answer in time";
        break;
    }
    return false;
  }

  std::string display_;
  std::string why_;
};

}  // namespace

std::unique_ptr<ClipboardBackend> makeWaylandClipboard(std::string display) {
  return std::make_unique<WaylandClipboard>(std::move(display));
}

}  // namespace cmdcode::platform
