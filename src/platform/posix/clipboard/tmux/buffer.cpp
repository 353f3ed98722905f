// The text travels on tmux's standard input, never on its command line,
// where other users could read it.
#include "platform/posix/clipboard/program_failure.hpp"
#include "platform/posix/clipboard/tmux/tmux.hpp"
#include "platform/posix/process.hpp"

namespace cmdcode::platform::tmux {
namespace {

class TmuxBuffer final : public ClipboardBackend {
 public:
  explicit TmuxBuffer(std::string program) : program_(std::move(program)) {}

  std::string name() const override {
    return "tmux's paste buffer and, through tmux, the terminal's clipboard";
  }
  bool hasText() override { return false; }
  bool readText(std::string&) override {
    why_ = "tmux's paste buffer is not read back";
    return false;
  }
  bool clear() override { return true; }
  std::string failure() const override { return why_; }

  bool writeText(std::string_view text) override {
    std::string said;
    ProgramRun run;
    run.arguments = {program_, "load-buffer", "-w", "-"};
    // The trailing "-" makes load-buffer read the text from standard input, and -w asks tmux to
    // pass it on to the clipboard of the terminal tmux runs in.
    run.input = text;
    // Whatever tmux prints on its error stream is kept here, so that a failure can report it.
    run.errors = &said;
    if (runProgram(run)) {
      return true;
    }
    // why_ is set only on failure; a later success leaves the previous message in place.
    why_ = programFailure(program_ + " load-buffer -w", said);
    return false;
  }

 private:
  std::string program_;
  std::string why_;
};

}  // namespace

std::unique_ptr<ClipboardBackend> makeTmuxBuffer(std::string program) {
  return std::make_unique<TmuxBuffer>(std::move(program));
}

}  // namespace cmdcode::platform::tmux
