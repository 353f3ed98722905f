// The channel carries, for each message, a 32-bit length and a 32-bit number
// of milliseconds (both in the machine's order), then the message's bytes;
// the owner answers with one byte. The milliseconds are the owner's own time
// for the message: less than the sender waits, so that an owner stuck on
// something else has ended by the time the sender gives up on it.
#include "platform/posix/owner_process.hpp"

#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace cmdcode::platform {
namespace {

constexpr int kOwnerChannel = 3;

// How long an owner whose kernel gives no pidfd is waited for, once it has
// run out of its own time, to see its channel close.
constexpr std::chrono::milliseconds kOwnEndGrace{1000};

enum class Transfer { done, closed, timedOut };

// Moves all `count` bytes with `step` (a non-blocking send or receive),
// waiting for `readiness` in between, until the deadline.
template <typename Byte, typename Step>
Transfer transferAll(int fd, Byte* bytes, std::size_t count, short readiness,
                     Clock::time_point deadline, Step step) {
  while (count > 0) {
    const ssize_t moved = retryOnInterrupt([&] { return step(fd, bytes, count); });
    if (moved > 0) {
      bytes += moved;
      count -= static_cast<std::size_t>(moved);
    } else if (moved < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      if (!waitUntilReady(fd, readiness, deadline)) {
        return Transfer::timedOut;
      }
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

// Blocking reads of exactly `count` bytes, for the owner.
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

int openPidfd(pid_t pid) {
#ifdef SYS_pidfd_open
  return static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
#else
  (void)pid;
  return -1;
#endif
}

bool killThroughPidfd(int pidfd) {
#ifdef SYS_pidfd_send_signal
  return ::syscall(SYS_pidfd_send_signal, pidfd, SIGKILL, nullptr, 0) == 0;
#else
  (void)pidfd;
  return false;
#endif
}

// The owner's timer: SIGALRM keeps its default action, which ends it.
void setOwnTimer(std::uint32_t milliseconds) {
  itimerval timer{};
  timer.it_value.tv_sec = milliseconds / 1000;
  timer.it_value.tv_usec = static_cast<suseconds_t>(milliseconds % 1000) * 1000;
  ::setitimer(ITIMER_REAL, &timer, nullptr);
}

// The owner's time for a message: three quarters of what the sender waits.
std::uint32_t ownerTime(Clock::time_point deadline) {
  using std::chrono::milliseconds;
  constexpr milliseconds::rep kLongest = milliseconds(std::chrono::hours(24)).count();
  const auto left = std::chrono::duration_cast<milliseconds>(deadline - Clock::now());
  return static_cast<std::uint32_t>(
      std::clamp<milliseconds::rep>(left.count() * 3 / 4, 1, kLongest));
}

// Async-signal-safe calls only: the process that forked may run other
// threads.
[[noreturn]] void becomeOwner(int channel, long limit, std::uint32_t ownTime,
                              OwnerProcess::Serve serve) {
  struct sigaction byDefault {};
  byDefault.sa_handler = SIG_DFL;
  for (int signal = 1; signal < NSIG; ++signal) {
    ::sigaction(signal, &byDefault, nullptr);
  }
  sigset_t none;
  ::sigemptyset(&none);
  ::sigprocmask(SIG_SETMASK, &none, nullptr);

  if (channel != kOwnerChannel) {
    ::dup2(channel, kOwnerChannel);  // the copy is kept across exec, which never comes
  }
  closeDescriptorsFrom(kOwnerChannel + 1, limit);
  const int null = ::open("/dev/null", O_RDWR);
  for (int stream = 0; stream < 3; ++stream) {
    if (null < 0 || ::dup2(null, stream) < 0) {
      ::close(stream);
    }
  }
  if (null > 2) {
    ::close(null);
  }
  if (::chdir("/") != 0) {
    // Staying in the parent's folder only keeps that folder busy.
  }
  // Its first message is on its way: whatever holds it up before it reads
  // that one (a display that does not answer the connection) counts too.
  setOwnTimer(ownTime);
  serve(kOwnerChannel);
  ::_exit(1);
}

// In the middle process: one byte, with the owner's pidfd attached when the
// kernel gives one. The owner is this process's child and not yet reaped,
// so its id cannot have been given to another process.
bool sendOwnerHandle(int channel, pid_t owner) {
  const int pidfd = openPidfd(owner);
  char byte = pidfd >= 0 ? 'p' : 'n';
  iovec payload{&byte, 1};
  alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int))] = {};
  msghdr message{};
  message.msg_iov = &payload;
  message.msg_iovlen = 1;
  if (pidfd >= 0) {
    message.msg_control = control;
    message.msg_controllen = sizeof control;
    cmsghdr* header = CMSG_FIRSTHDR(&message);
    header->cmsg_level = SOL_SOCKET;
    header->cmsg_type = SCM_RIGHTS;
    header->cmsg_len = CMSG_LEN(sizeof(int));
    std::memcpy(CMSG_DATA(header), &pidfd, sizeof(int));
  }
  return ::sendmsg(channel, &message, MSG_NOSIGNAL) == 1;
}

// The byte and the pidfd the middle process sent; false when it sent none.
bool receiveOwnerHandle(int channel, int& pidfd, Clock::time_point deadline) {
  char byte = 0;
  iovec payload{&byte, 1};
  alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int))] = {};
  msghdr message{};
  message.msg_iov = &payload;
  message.msg_iovlen = 1;
  message.msg_control = control;
  message.msg_controllen = sizeof control;
  for (;;) {
    const ssize_t got = retryOnInterrupt(
        [&] { return ::recvmsg(channel, &message, MSG_DONTWAIT | MSG_CMSG_CLOEXEC); });
    if (got == 1) {
      break;
    }
    if (!(got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) ||
        !waitUntilReady(channel, POLLIN, deadline)) {
      return false;
    }
  }
  pidfd = -1;
  for (cmsghdr* header = CMSG_FIRSTHDR(&message); header != nullptr;
       header = CMSG_NXTHDR(&message, header)) {
    if (header->cmsg_level == SOL_SOCKET && header->cmsg_type == SCM_RIGHTS) {
      std::memcpy(&pidfd, CMSG_DATA(header), sizeof(int));
    }
  }
  return byte == 'n' || (byte == 'p' && pidfd >= 0);
}

}  // namespace

bool OwnerProcess::start(Clock::time_point deadline) {
  int ends[2];
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) {
    return false;
  }
  const long limit = descriptorLimit();
  const std::uint32_t ownTime = ownerTime(deadline);
  const pid_t middle = ::fork();
  if (middle < 0) {
    ::close(ends[0]);
    ::close(ends[1]);
    return false;
  }
  if (middle == 0) {
    ::close(ends[0]);
    ::setsid();
    const pid_t owner = ::fork();
    if (owner == 0) {
      becomeOwner(ends[1], limit, ownTime, serve_);
    }
    ::_exit(owner > 0 && sendOwnerHandle(ends[1], owner) ? 0 : 1);
  }
  ::close(ends[1]);
  retryOnInterrupt([&] { return ::waitpid(middle, nullptr, 0); });
  int pidfd = -1;
  struct stat channel {};
  if (!receiveOwnerHandle(ends[0], pidfd, deadline) || ::fstat(ends[0], &channel) != 0) {
    if (pidfd >= 0) {
      killThroughPidfd(pidfd);
      ::close(pidfd);
    }
    ::close(ends[0]);  // an owner without its channel ends by itself
    return false;
  }
  running_ = Running{ends[0], pidfd, ::getpid(), channel.st_dev, channel.st_ino};
  return true;
}

bool OwnerProcess::stillOurs() {
  if (running_.channel < 0) {
    return false;
  }
  if (running_.starter != ::getpid()) {
    forget();  // this is a fork of the process that started it
    return false;
  }
  struct stat now {};
  if (::fstat(running_.channel, &now) != 0 || now.st_dev != running_.device ||
      now.st_ino != running_.inode) {
    running_ = Running{};  // the descriptors are no longer ours to close
    return false;
  }
  return true;
}

void OwnerProcess::forget() {
  for (const int fd : {running_.channel, running_.pidfd}) {
    if (fd >= 0) {
      ::close(fd);
    }
  }
  running_ = Running{};
}

void OwnerProcess::end(Clock::time_point ownDeadline) {
  if (running_.pidfd >= 0) {
    killThroughPidfd(running_.pidfd);
  } else {
    // Its own timer ends it: wait to see the channel close.
    const auto until = std::max(ownDeadline, Clock::now()) + kOwnEndGrace;
    char byte;
    while (receiveAll(running_.channel, &byte, 1, until) == Transfer::done) {
    }
  }
  forget();
}

OwnerProcess::Outcome OwnerProcess::tell(std::string_view message, char& answer,
                                         Clock::time_point deadline) {
  if (message.size() > kOwnerMessageLimit) {
    return Outcome::noOwner;
  }
  stillOurs();
  // An owner that has ended since is replaced once.
  for (int attempt = 0; attempt < 2; ++attempt) {
    const bool fresh = running_.channel < 0;
    if (fresh && !start(deadline)) {
      return Outcome::noOwner;
    }
    // One message in one send: the owner wakes once for it.
    const auto length = static_cast<std::uint32_t>(message.size());
    const std::uint32_t ownTime = ownerTime(deadline);
    std::string framed(2 * sizeof(std::uint32_t) + message.size(), '\0');
    std::memcpy(framed.data(), &length, sizeof length);
    std::memcpy(framed.data() + sizeof length, &ownTime, sizeof ownTime);
    message.copy(framed.data() + 2 * sizeof(std::uint32_t), message.size());
    const auto ownDeadline = Clock::now() + std::chrono::milliseconds(ownTime);
    Transfer step = sendAll(running_.channel, framed.data(), framed.size(), deadline);
    if (step == Transfer::done) {
      step = receiveAll(running_.channel, &answer, 1, deadline);
    }
    switch (step) {
      case Transfer::done:
        return Outcome::answered;
      case Transfer::timedOut:
        // It may still act once what holds it lets go: a message reported
        // as not taken must never take effect later.
        end(ownDeadline);
        return Outcome::timedOut;
      case Transfer::closed:
        forget();
        if (fresh) {
          return Outcome::noOwner;
        }
        break;
    }
  }
  return Outcome::noOwner;
}

bool receiveOwnerMessage(int channel, std::string& message) {
  std::uint32_t header[2] = {};
  if (!readExactly(channel, header, sizeof header) || header[0] > kOwnerMessageLimit) {
    return false;
  }
  setOwnTimer(header[1]);
  message.resize(header[0]);
  if (!readExactly(channel, message.data(), message.size())) {
    setOwnTimer(0);  // nobody waits for an answer
    return false;
  }
  return true;
}

void answerOwnerMessage(int channel, char answer) {
  setOwnTimer(0);
  retryOnInterrupt([&] { return ::send(channel, &answer, 1, MSG_NOSIGNAL); });
}

}  // namespace cmdcode::platform
