/*
 * Finds tmux on PATH and asks it whether its set-clipboard option is on, remembering the answer
 * for the process. lookAtTmux asks again only when `server` differs from the value it last asked
 * for. A mutex serialises callers, and the lock is held while tmux runs.
 */
#include <mutex>
#include <string>

#include "platform/posix/clipboard/tmux/tmux.hpp"
#include "platform/posix/process.hpp"

namespace cmdcode::platform::tmux {
namespace {

Setting askSetting(const std::string& program) {
  std::string answer;
  ProgramRun run;
  run.arguments = {program, "show-options", "-gv", "set-clipboard"};
  run.output = &answer;
  if (!runProgram(run)) {
    return Setting::unknown;
  }
  // tmux ends its answer with a newline, so "on\n" must become "on" before the comparison.
  while (!answer.empty() && (answer.back() == '\n' || answer.back() == '\r')) {
    answer.pop_back();
  }
  // Any other answer, such as external or off, counts as not on.
  return answer == "on" ? Setting::on : Setting::notOn;
}

}  // namespace

Look lookAtTmux(std::string_view server) {
  static std::mutex guard;
  static std::string askedFor;
  static Look known;
  static bool asked = false;
  const std::lock_guard<std::mutex> held(guard);
  if (!asked || askedFor != server) {
    known.program = findProgram("tmux");
    known.setting = known.program.empty() ? Setting::unknown : askSetting(known.program);
    askedFor = server;
    asked = true;
  }
  return known;
}

}  // namespace cmdcode::platform::tmux
