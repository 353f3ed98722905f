#include "platform/posix/clipboard/wayland/pipe_transfers.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <iterator>
#include <climits>

namespace cmdcode::platform::wayland {

PipeTransfers::~PipeTransfers() {
  for (const Transfer& transfer : transfers_) {
    ::close(transfer.pipe);
  }
}

namespace {

// Whether the whole of `size` bytes goes into the empty pipe at once.
bool fitsAtOnce(int pipe, std::size_t size) {
#ifdef F_GETPIPE_SZ
  const int capacity = ::fcntl(pipe, F_GETPIPE_SZ);
  return capacity > 0 && size <= static_cast<std::size_t>(capacity);
#else
  return size <= PIPE_BUF;
#endif
}

}  // namespace

void PipeTransfers::start(int pipe, std::shared_ptr<const std::string> text) {
  if (::fcntl(pipe, F_SETFL, ::fcntl(pipe, F_GETFL) | O_NONBLOCK) != 0 ||
      (transfers_.size() >= kOpenTransfersLimit && !fitsAtOnce(pipe, text->size()))) {
    // Refused before a byte is written: a reader of ours then knows from the
    // length the text was announced with that it had none of it.
    ::close(pipe);
    return;
  }
  transfers_.push_back({pipe, std::move(text), 0, Clock::now()});
  const auto added = std::prev(transfers_.end());
  if (!write(*added)) {
    end(added);
  }
}

void PipeTransfers::watch(std::vector<pollfd>& watched) const {
  for (const Transfer& transfer : transfers_) {
    watched.push_back({transfer.pipe, POLLOUT, 0});
  }
}

void PipeTransfers::writeReady(std::span<const pollfd> polled) {
  auto transfer = transfers_.begin();
  for (std::size_t at = 0; at < polled.size() && transfer != transfers_.end(); ++at) {
    const bool writable = polled[at].revents != 0;
    transfer = writable && !write(*transfer) ? end(transfer) : std::next(transfer);
  }
}

void PipeTransfers::endIdle(Clock::time_point now) {
  for (auto transfer = transfers_.begin(); transfer != transfers_.end();) {
    transfer = now - transfer->lastProgress >= kTransferIdle ? end(transfer) : std::next(transfer);
  }
}

Clock::time_point PipeTransfers::nextIdle() const {
  // Those written to since they began are in no order of progress.
  auto next = transfers_.front().lastProgress;
  for (const Transfer& transfer : transfers_) {
    next = std::min(next, transfer.lastProgress);
  }
  return next + kTransferIdle;
}

bool PipeTransfers::write(Transfer& transfer) {
  const std::string& text = *transfer.text;
  while (transfer.sent < text.size()) {
    const ssize_t wrote = retryOnInterrupt([&] {
      return ::write(transfer.pipe, text.data() + transfer.sent, text.size() - transfer.sent);
    });
    if (wrote < 0) {
      return errno == EAGAIN;
    }
    transfer.sent += static_cast<std::size_t>(wrote);
    transfer.lastProgress = Clock::now();
  }
  return false;
}

PipeTransfers::Iterator PipeTransfers::end(Iterator transfer) {
  ::close(transfer->pipe);
  return transfers_.erase(transfer);
}

}  // namespace cmdcode::platform::wayland
