// Private files on POSIX systems: opened without following a FIFO into a
// wait, refused when another user owns them, replaced by rename(2) under an
// flock(2) lock file.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>

#include "platform/platform.hpp"
#include "platform/posix/descriptor.hpp"
#include "platform/posix/system_calls.hpp"

namespace cmdcode::platform {
namespace {

// How long a save waits for another program's save to end: far longer than
// one takes, short enough that a program stuck holding it is not waited on
// for ever.
constexpr std::chrono::seconds kLockWait{5};
constexpr std::chrono::milliseconds kLockRetry{10};

FileOutcome failure(int error, std::string& cause) {
  cause = std::strerror(error);
  switch (error) {
    case ENOENT:
      return FileOutcome::missing;
    case EACCES:
    case EPERM:
    case EROFS:
      return FileOutcome::denied;
    case EISDIR:
    case ENXIO:
      return FileOutcome::notRegular;
    default:
      return FileOutcome::failed;
  }
}

// A regular file of the user's own, or what it is instead.
FileOutcome checkOwnRegular(int fd, std::string& cause) {
  struct stat status {};
  if (::fstat(fd, &status) != 0) {
    return failure(errno, cause);
  }
  if (!S_ISREG(status.st_mode)) {
    cause = S_ISDIR(status.st_mode)    ? "it is a directory"
            : S_ISFIFO(status.st_mode) ? "it is a FIFO"
                                       : "it is not a regular file";
    return FileOutcome::notRegular;
  }
  if (status.st_uid != ::geteuid()) {
    cause = "it belongs to user " + std::to_string(status.st_uid);
    return FileOutcome::otherOwner;
  }
  return FileOutcome::done;
}

}  // namespace

FileOutcome openPrivateFile(const std::string& path, Handle& file, std::string& cause) {
  Descriptor fd(retryOnInterrupt(
      [&] { return ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC); }));
  if (!fd.valid()) {
    return failure(errno, cause);
  }
  if (const FileOutcome outcome = checkOwnRegular(fd.get(), cause); outcome != FileOutcome::done) {
    return outcome;
  }
  file = fd.release();
  return FileOutcome::done;
}

std::int32_t readPrivateFile(Handle file, char* bytes, std::int32_t capacity, std::string& cause) {
  const ssize_t count = readRetrying(descriptor(file), bytes, static_cast<std::size_t>(capacity));
  if (count < 0) {
    cause = std::strerror(errno);
    return -1;
  }
  return static_cast<std::int32_t>(count);
}

void closePrivateFile(Handle file) { ::close(descriptor(file)); }

FileOutcome lockPrivateFile(const std::string& path, Handle& lock, std::string& cause) {
  const std::string name = path + ".lock";
  // Non-blocking, so that a FIFO planted under the name cannot stop the open.
  Descriptor fd(retryOnInterrupt([&] {
    return ::open(name.c_str(), O_RDONLY | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0600);
  }));
  if (!fd.valid()) {
    const FileOutcome outcome = failure(errno, cause);
    cause = name + ": " + cause;
    return outcome;
  }
  if (const FileOutcome outcome = checkOwnRegular(fd.get(), cause); outcome != FileOutcome::done) {
    cause = name + ": " + cause;
    return outcome;
  }
  const auto deadline = Clock::now() + kLockWait;
  while (retryOnInterrupt([&] { return ::flock(fd.get(), LOCK_EX | LOCK_NB); }) != 0) {
    if (errno != EWOULDBLOCK) {
      return failure(errno, cause);
    }
    if (Clock::now() >= deadline) {
      cause =
          "another program held " + name + " for " + std::to_string(kLockWait.count()) + " seconds";
      return FileOutcome::busy;
    }
    std::this_thread::sleep_for(kLockRetry);
  }
  lock = fd.release();
  return FileOutcome::done;
}

// Closing the descriptor lets the lock go.
void unlockPrivateFile(Handle lock) { ::close(descriptor(lock)); }

FileOutcome replacePrivateFile(const std::string& path, const char* bytes, std::size_t count,
                               std::string& cause) {
  // The name is new each time: O_EXCL refuses one left by a program that
  // stopped half way, and whatever was planted under it.
  static std::atomic<unsigned> made{0};
  std::string temporary;
  Descriptor fd;
  for (int attempt = 0; attempt < 100 && !fd.valid(); ++attempt) {
    temporary = path + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(made++);
    fd.reset(retryOnInterrupt([&] {
      return ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    }));
    if (!fd.valid() && errno != EEXIST) {
      return failure(errno, cause);
    }
  }
  if (!fd.valid()) {
    return failure(EEXIST, cause);
  }
  // The umask may have taken more than the group's and others' bits.
  const bool written =
      ::fchmod(fd.get(), 0600) == 0 && writeFully(fd.get(), bytes, count) && ::fsync(fd.get()) == 0;
  const int error = errno;
  fd.reset();
  if (!written || ::rename(temporary.c_str(), path.c_str()) != 0) {
    const int renameError = written ? errno : error;
    ::unlink(temporary.c_str());
    return failure(renameError, cause);
  }
  return FileOutcome::done;
}

}  // namespace cmdcode::platform
