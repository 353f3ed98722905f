// The orders a process gives its selection owner, as messages and through a
// real owner process of the test's own, which does what it is told only
// when the order came through whole.
#include "platform/posix/clipboard/owner_messages.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <utility>

namespace {

using cmdcode::platform::Clock;
using cmdcode::platform::decodeOwnerOrder;
using cmdcode::platform::encodeOwnerOrder;
using cmdcode::platform::kSelectionTextLimit;
using cmdcode::platform::OwnerOrder;
using cmdcode::platform::OwnerProcess;
using cmdcode::platform::SelectionOutcome;
using namespace std::chrono_literals;
using namespace std::string_literals;

TEST(OwnerOrderTest, EveryOrderComesBackAsItWasSent) {
  const OwnerOrder orders[] = {
      {OwnerOrder::Kind::setText, ""},
      {OwnerOrder::Kind::setText, "text"},
      // Texts that begin as other orders do, or hold what ends C strings.
      {OwnerOrder::Kind::setText, "c"},
      {OwnerOrder::Kind::setText, "t\0c\n"s},
      {OwnerOrder::Kind::setText, "caf\xc3\xa9 \xff"},
      {OwnerOrder::Kind::clear, ""},
  };
  for (const OwnerOrder& order : orders) {
    SCOPED_TRACE(order.text);
    const auto decoded = decodeOwnerOrder(encodeOwnerOrder(order.kind, order.text));
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(decoded->kind, order.kind);
    EXPECT_EQ(decoded->text, order.text);
  }
}

TEST(OwnerOrderTest, WhatNoProcessSendsIsNoOrder) {
  const std::string messages[] = {"", "x", "0", "ctext", "\0text"s};
  for (const std::string& message : messages) {
    SCOPED_TRACE(message);
    EXPECT_FALSE(decodeOwnerOrder(message).has_value());
  }
  std::string largest(1 + kSelectionTextLimit, 'a');
  largest[0] = 't';
  EXPECT_TRUE(decodeOwnerOrder(largest).has_value());
  largest += 'a';
  EXPECT_FALSE(decodeOwnerOrder(std::move(largest)).has_value());
}

// Owners of the test's own, each run in a process of its own.

// Does every order whose text is "yes", or is the largest there may be.
[[noreturn]] void doWhatSaysYes(int channel) {
  while (const auto order = cmdcode::platform::receiveOwnerOrder(channel)) {
    cmdcode::platform::answerOwnerOrder(
        channel, order->text == "yes" || order->text.size() == kSelectionTextLimit);
  }
  ::_exit(0);
}

// As an owner that cannot reach its server.
[[noreturn]] void endAtOnce(int) { ::_exit(1); }

SelectionOutcome tell(OwnerProcess& owner, const std::string& text) {
  return tellSelectionOwner(owner, OwnerOrder::Kind::setText, text, Clock::now() + 10s);
}

TEST(OwnerOrderTest, TheOwnersAnswerIsTheOutcome) {
  OwnerProcess owner(doWhatSaysYes);
  EXPECT_EQ(tell(owner, "yes"), SelectionOutcome::done);
  EXPECT_EQ(tell(owner, std::string(kSelectionTextLimit, 'a')), SelectionOutcome::done);
  EXPECT_TRUE(owner.running());

  // An owner that has not done it ends by itself: the next order goes to a
  // new one.
  EXPECT_EQ(tell(owner, "no"), SelectionOutcome::refused);
  EXPECT_FALSE(owner.running());
  EXPECT_EQ(tell(owner, "yes"), SelectionOutcome::done);
  owner.forget();

  OwnerProcess none(endAtOnce);
  EXPECT_EQ(tell(none, "yes"), SelectionOutcome::noServer);
}

}  // namespace
