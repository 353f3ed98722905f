// An X11 selection lives only as long as the client that owns it, and the
// tool's user pastes after the tool has ended. So the first publication
// starts an owner process (a fork without exec: the library has no program
// of its own to run) that keeps serving the text after this process is
// gone; every later publication hands it the new text over a socket and
// waits for its answer.
//
// The owner is a grandchild in a session of its own: this process never has
// a child of its own to reap or to leave as a zombie, and the owner belongs
// to no terminal. Between the fork and the moment it is alone in its
// session, the child does only what is safe in the child of a process that
// may run other threads.
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/posix/x11_clipboard.hpp"
#include "platform/posix/x11_connection.hpp"
#include "platform/posix/x11_owner.hpp"
#include "platform/posix/x11_owner_channel.hpp"

namespace cmdcode::platform::x11 {
namespace {

// This process's owner process, when it has one.
struct OwnerProcess {
  pid_t pid = -1;
  int channel = -1;
  pid_t parent = -1;  // the process that started it: a fork of ours has none
  // The channel's identity: a program that closes every descriptor (to
  // become a daemon, say) may have the number reused by a file of its own.
  dev_t device = 0;
  ino_t inode = 0;
};

OwnerProcess owner;

bool channelIsOurs() {
  struct stat now {};
  return ::fstat(owner.channel, &now) == 0 && now.st_dev == owner.device &&
         now.st_ino == owner.inode;
}

void forgetOwner() {
  if (owner.channel >= 0) {
    ::close(owner.channel);
  }
  owner = OwnerProcess{};
}

void closeDescriptorsFrom(int first) {
#ifdef SYS_close_range
  if (::syscall(SYS_close_range, static_cast<unsigned>(first), UINT_MAX, 0U) == 0) {
    return;
  }
#endif
  // Older kernels and other systems: the descriptors the system lists as
  // open, else every one the limit allows.
  DIR* open = ::opendir("/proc/self/fd");
  if (open == nullptr) {
    open = ::opendir("/dev/fd");
  }
  if (open != nullptr) {
    std::vector<int> listed;
    while (const dirent* entry = ::readdir(open)) {
      const int fd = std::atoi(entry->d_name);
      if (fd >= first && fd != ::dirfd(open)) {
        listed.push_back(fd);
      }
    }
    ::closedir(open);
    for (const int fd : listed) {
      ::close(fd);
    }
    return;
  }
  const long limit = std::min(::sysconf(_SC_OPEN_MAX), 65536L);
  for (long fd = first; fd < (limit > 0 ? limit : 1024); ++fd) {
    ::close(static_cast<int>(fd));
  }
}

// The owner keeps nothing of the process it came from: default signal
// handling, no signal blocked, no descriptor but its channel (as descriptor
// 3) and /dev/null for its standard streams, so that it holds no pipe, file
// or terminal of its parent open.
void becomeOwnerProcess(int channel) {
  struct sigaction byDefault {};
  byDefault.sa_handler = SIG_DFL;
  for (int signal = 1; signal < NSIG; ++signal) {
    ::sigaction(signal, &byDefault, nullptr);
  }
  sigset_t none;
  ::sigemptyset(&none);
  ::sigprocmask(SIG_SETMASK, &none, nullptr);

  constexpr int kChannel = 3;
  if (channel != kChannel) {
    ::dup2(channel, kChannel);  // the copy is kept across exec, which never comes
  }
  closeDescriptorsFrom(kChannel + 1);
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
  serveSelection(kChannel);
}

bool startOwner() {
  int ends[2];
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) {
    return false;
  }
  const pid_t middle = ::fork();
  if (middle < 0) {
    ::close(ends[0]);
    ::close(ends[1]);
    return false;
  }
  if (middle == 0) {
    // Only async-signal-safe calls up to the second fork.
    ::close(ends[0]);
    ::setsid();
    const pid_t pid = ::fork();
    if (pid == 0) {
      becomeOwnerProcess(ends[1]);
    }
    // The owner's process id, for the parent to end it if it stops answering.
    const bool told = pid > 0 && tellOwnerId(ends[1], pid);
    ::_exit(told ? 0 : 1);
  }
  ::close(ends[1]);
  int status = 0;
  while (::waitpid(middle, &status, 0) < 0 && errno == EINTR) {
  }
  const pid_t pid = receiveOwnerId(ends[0], stepDeadline());
  if (pid <= 0) {
    ::close(ends[0]);
    return false;
  }
  struct stat channel {};
  if (::fstat(ends[0], &channel) != 0) {
    ::kill(pid, SIGKILL);
    ::close(ends[0]);
    return false;
  }
  owner = OwnerProcess{pid, ends[0], ::getpid(), channel.st_dev, channel.st_ino};
  return true;
}

}  // namespace

bool available() { return true; }

bool publishText(std::string_view text) {
  if (text.size() > kTextLimit) {
    return false;
  }
  if (owner.pid > 0 && owner.parent != ::getpid()) {
    forgetOwner();  // this is a fork of the process that started it
  }
  if (owner.pid > 0 && !channelIsOurs()) {
    owner = OwnerProcess{};  // the descriptor is no longer ours to close
  }
  // An owner that has ended since (another client took the selection, or
  // the clipboard was cleared) is replaced once.
  for (int attempt = 0; attempt < 2; ++attempt) {
    const bool fresh = owner.pid <= 0;
    if (fresh && !startOwner()) {
      return false;
    }
    switch (handTextOver(owner.channel, text, stepDeadline())) {
      case HandOver::taken:
        return true;
      case HandOver::refused:
        forgetOwner();  // it ends by itself
        return false;
      case HandOver::timedOut:
        // It may still take the selection once its server answers: a text
        // reported as not published must never appear later.
        ::kill(owner.pid, SIGKILL);
        forgetOwner();
        return false;
      case HandOver::ownerGone:
        forgetOwner();
        if (fresh) {
          return false;
        }
        break;
    }
  }
  return false;
}

}  // namespace cmdcode::platform::x11
