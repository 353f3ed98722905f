/*
 * Both ends of the hand-over: the process sends a text and reads back a one-character answer, and
 * the owner reads each text and answers with whether it took the selection.
 */
#include "platform/posix/clipboard/x11/owner_channel.hpp"

namespace cmdcode::platform::x11 {
namespace {

constexpr char kTaken = '1';
constexpr char kRefused = '0';

}  // namespace

HandOver handTextOver(OwnerProcess& owner, std::string_view text, Clock::time_point deadline) {
  char answer = kRefused;
  switch (owner.tell(text, answer, deadline)) {
    case OwnerProcess::Outcome::answered:
      if (answer == kTaken) {
        return HandOver::taken;
      }
      owner.forget();  // it ends by itself
      return HandOver::refused;
    case OwnerProcess::Outcome::noOwner:
      return HandOver::noOwner;
    case OwnerProcess::Outcome::timedOut:
      return HandOver::timedOut;
  }
  // Reached only for a value outside the enum's four outcomes.
  return HandOver::noOwner;
}

bool receiveText(int channel, std::string& text) {
  // A text over kTextLimit counts as a failed receive, like a closed channel.
  return receiveOwnerMessage(channel, text) && text.size() <= kTextLimit;
}

void answerHandOver(int channel, bool taken) {
  answerOwnerMessage(channel, taken ? kTaken : kRefused);
}

}  // namespace cmdcode::platform::x11
