#include "platform/posix/clipboard/x11/backend.hpp"

#include "platform/posix/clipboard/x11/selection.hpp"
#include "platform/posix/environment.hpp"

namespace cmdcode::platform {
namespace {

class X11Clipboard final : public ClipboardBackend {
 public:
  explicit X11Clipboard(std::string display) : display_(std::move(display)) {}

  std::string name() const override { return "the X11 clipboard of " + display(); }

  bool hasText() override { return x11::selectionOffersText(); }

  bool readText(std::string& text) override {
    if (x11::readSelectionText(text) == SelectionOutcome::done) {
      return true;
    }
    why_ = "no text came from the owner of the selection on " + display() +
           " in time (is there one, and does it offer text?)";
    return false;
  }

  bool writeText(std::string_view text) override {
    switch (x11::publishText(text)) {
      case SelectionOutcome::done:
        return true;
      case SelectionOutcome::tooLarge:
        why_ = "the text is larger than 64 MiB";
        break;
      case SelectionOutcome::noText:  // not an outcome of publishing
      case SelectionOutcome::noServer:
        why_ = "no X server could be reached at " + display() +
               " (is it running, and may this user connect to it?)";
        break;
      case SelectionOutcome::refused:
        why_ = "the X server at " + display() + " did not give the selection to this program";
        break;
      case SelectionOutcome::timedOut:
        why_ = "the X server at " + display() + " did not answer in time";
        break;
    }
    return false;
  }

  bool clear() override {
    if (x11::clearSelection() == SelectionOutcome::done) {
      return true;
    }
    why_ = "no X server could be reached at " + display();
    return false;
  }

  std::string failure() const override { return why_; }

 private:
  std::string display() const {
    return "DISPLAY=" + (display_.empty() ? std::string("(unset)") : escaped(display_));
  }

  std::string display_;
  std::string why_;
};

}  // namespace

std::unique_ptr<ClipboardBackend> makeX11Clipboard(std::string display) {
  return std::make_unique<X11Clipboard>(std::move(display));
}

}  // namespace cmdcode::platform
