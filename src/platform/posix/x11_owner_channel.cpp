// A text goes as a 32-bit length in the machine's order followed by that
// many bytes, in one send so that the owner wakes once for it; the answer is
// one byte. The process's end never blocks: its socket operations do not
// wait, and it polls for readiness until its deadline.
#include "platform/posix/x11_owner_channel.hpp"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

#include "platform/posix/descriptor.hpp"

namespace cmdcode::platform::x11 {
namespace {

constexpr char kTaken = '1';
constexpr char kRefused = '0';

// Waits until `fd` is ready for `events`; false once the deadline has passed.
bool waitFor(int fd, short events, Clock::time_point deadline) {
  for (;;) {
    const auto left = deadline - Clock::now();
    if (left <= Clock::duration::zero()) {
      return false;
    }
    pollfd watched{fd, events, 0};
    const auto timeout = std::chrono::ceil<std::chrono::milliseconds>(left).count();
    const int ready = ::poll(&watched, 1, static_cast<int>(timeout));
    if (ready > 0) {
      return true;
    }
    if (ready < 0 && errno != EINTR) {
      return false;
    }
  }
}

enum class Transfer { done, closed, timedOut };

// Moves all `count` bytes with `step` (a non-blocking send or receive),
// waiting for `readiness` in between, until the deadline.
template <typename Byte, typename Step>
Transfer transferAll(int fd, Byte* bytes, std::size_t count, short readiness,
                     Clock::time_point deadline, Step step) {
  while (count > 0) {
    const ssize_t moved = step(fd, bytes, count);
    if (moved > 0) {
      bytes += moved;
      count -= static_cast<std::size_t>(moved);
    } else if (moved < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      if (!waitFor(fd, readiness, deadline)) {
        return Transfer::timedOut;
      }
    } else if (moved < 0 && errno == EINTR) {
      continue;
    } else {
      return Transfer::closed;
    }
  }
  return Transfer::done;
}

Transfer sendAll(int fd, const char* bytes, std::size_t count, Clock::time_point deadline) {
  return transferAll(fd, bytes, count, POLLOUT, deadline,
                     [](int to, const char* from, std::size_t size) {
                       return ::send(to, from, size, MSG_NOSIGNAL | MSG_DONTWAIT);
                     });
}

Transfer receiveAll(int fd, void* bytes, std::size_t count, Clock::time_point deadline) {
  return transferAll(fd, static_cast<char*>(bytes), count, POLLIN, deadline,
                     [](int from, char* into, std::size_t size) {
                       return ::recv(from, into, size, MSG_DONTWAIT);
                     });
}

// The owner's blocking read of exactly `count` bytes.
bool readExactly(int fd, void* bytes, std::size_t count) {
  auto* at = static_cast<char*>(bytes);
  while (count > 0) {
    const ssize_t got = readRetrying(fd, at, count);
    if (got <= 0) {
      return false;
    }
    at += got;
    count -= static_cast<std::size_t>(got);
  }
  return true;
}

}  // namespace

pid_t receiveOwnerId(int channel, Clock::time_point deadline) {
  pid_t owner = -1;
  if (receiveAll(channel, &owner, sizeof owner, deadline) != Transfer::done || owner <= 0) {
    return -1;
  }
  return owner;
}

HandOver handTextOver(int channel, std::string_view text, Clock::time_point deadline) {
  const auto length = static_cast<std::uint32_t>(text.size());
  std::string message(sizeof length + text.size(), '\0');
  std::memcpy(message.data(), &length, sizeof length);
  text.copy(message.data() + sizeof length, text.size());
  Transfer step = sendAll(channel, message.data(), message.size(), deadline);
  char answer = kRefused;
  if (step == Transfer::done) {
    step = receiveAll(channel, &answer, 1, deadline);
  }
  switch (step) {
    case Transfer::done:
      return answer == kTaken ? HandOver::taken : HandOver::refused;
    case Transfer::closed:
      return HandOver::ownerGone;
    case Transfer::timedOut:
      break;
  }
  return HandOver::timedOut;
}

bool tellOwnerId(int channel, pid_t owner) {
  return ::write(channel, &owner, sizeof owner) == sizeof owner;
}

bool receiveText(int channel, std::string& text) {
  std::uint32_t length = 0;
  if (!readExactly(channel, &length, sizeof length) || length > kTextLimit) {
    return false;
  }
  text.resize(length);
  return readExactly(channel, text.data(), length);
}

void answerHandOver(int channel, bool taken) {
  const char answer = taken ? kTaken : kRefused;
  ::send(channel, &answer, 1, MSG_NOSIGNAL);
}

}  // namespace cmdcode::platform::x11
