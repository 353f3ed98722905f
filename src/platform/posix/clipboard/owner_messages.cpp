// An order is one byte that says what to do, then the text it is about.
// The answer is one byte.
#include "platform/posix/clipboard/owner_messages.hpp"

#include <utility>

namespace cmdcode::platform {
namespace {

constexpr char kSetText = 't';
constexpr char kClear = 'c';
constexpr char kDone = '1';
constexpr char kNotDone = '0';

// The largest text must go whole, with the byte before it.
static_assert(kSelectionTextLimit + 1 <= kOwnerMessageLimit);

}  // namespace

std::string encodeOwnerOrder(OwnerOrder::Kind kind, std::string_view text) {
  std::string message(1, kind == OwnerOrder::Kind::setText ? kSetText : kClear);
  message.append(text);
  return message;
}

std::optional<OwnerOrder> decodeOwnerOrder(std::string message) {
  if (message.empty() || message.size() - 1 > kSelectionTextLimit) {
    return std::nullopt;
  }
  const char kind = message[0];
  if (kind == kClear && message.size() == 1) {
    return OwnerOrder{OwnerOrder::Kind::clear, {}};
  }
  if (kind != kSetText) {
    return std::nullopt;
  }
  // In place: the text may be the largest allocation the owner makes.
  message.erase(0, 1);
  return OwnerOrder{OwnerOrder::Kind::setText, std::move(message)};
}

SelectionOutcome tellSelectionOwner(OwnerProcess& owner, OwnerOrder::Kind kind,
                                    std::string_view text, Clock::time_point deadline) {
  char answer = kNotDone;
  switch (owner.tell(encodeOwnerOrder(kind, text), answer, deadline)) {
    case OwnerProcess::Outcome::answered:
      if (answer == kDone) {
        return SelectionOutcome::done;
      }
      owner.forget();  // it ends by itself
      return SelectionOutcome::refused;
    case OwnerProcess::Outcome::noOwner:
      return SelectionOutcome::noServer;
    case OwnerProcess::Outcome::timedOut:
      return SelectionOutcome::timedOut;
  }
  return SelectionOutcome::noServer;
}

std::optional<OwnerOrder> receiveOwnerOrder(int channel) {
  std::string message;
  if (!receiveOwnerMessage(channel, message)) {
    return std::nullopt;
  }
  return decodeOwnerOrder(std::move(message));
}

void answerOwnerOrder(int channel, bool done) {
  answerOwnerMessage(channel, done ? kDone : kNotDone);
}

}  // namespace cmdcode::platform
