/*
 * Every member works under mutex_: print queues a text only between beginRead and endRead and
 * wakes the attached reader, attach wakes a newly attached reader at once when texts already wait,
 * and take hands the reader the queue and leaves it empty.
 */
#include "editing/printed_above.hpp"

#include <utility>

namespace cmdcode::editing {

void PrintedAbove::beginRead() {
  const std::lock_guard lock(mutex_);
  reading_ = true;
}

void PrintedAbove::attach(ReaderWaker* waker) {
  const std::lock_guard lock(mutex_);
  waker_ = waker;
  if (waker_ != nullptr && !waiting_.empty()) {
    waker_->wake();
  }
}

bool PrintedAbove::print(std::string_view text) {
  const std::lock_guard lock(mutex_);
  if (!reading_) {
    return false;
  }
  waiting_.emplace_back(text);
  if (waker_ != nullptr) {
    waker_->wake();
  }
  return true;
}

std::vector<std::string> PrintedAbove::take() {
  const std::lock_guard lock(mutex_);
  return std::exchange(waiting_, {});
}

PrintedAbove& printedAbove() {
  // NOLINTNEXTLINE(cppcoreguidelines-owning-memory): outlives every thread on purpose
  static PrintedAbove* const kPrinted = new PrintedAbove;
  return *kPrinted;
}

}  // namespace cmdcode::editing
