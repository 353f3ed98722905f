// The lock is flock(2) on a file of the clipboard folder. flock belongs to
// the open file, which every thread of the process shares, so the threads
// are told apart here, under a mutex, before the lock file is asked.
#include "platform/posix/clipboard/lock.hpp"

#include <fcntl.h>
#include <pthread.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "platform/posix/clipboard/folder.hpp"
#include "platform/posix/system_calls.hpp"

namespace cmdcode::platform {
namespace {

constexpr char kLockFile[] = "clipboard.lock";

// The folder and lock file of the settings that chose them. A folder on a
// read-only mount may have no lock file and cannot get one: nobody can write
// there, so there is nothing to exclude and `lock` stays -1.
struct Kept {
  std::optional<std::string> runtime;
  std::optional<std::string> temporary;
  int folder = -1;
  int lock = -1;
  // Why no folder was had the last time it was looked for; a refused folder
  // is looked at again on each call, since its owner may remove it.
  std::string refusal;
};

std::mutex mutex;
Kept kept;               // guarded by mutex
std::thread::id holder;  // guarded by mutex; no thread when default
unsigned openings = 0;   // guarded by mutex: folders opened by keepFolder

std::optional<std::string> setting(const char* value) {
  return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
}

bool unchanged(const std::optional<std::string>& then, const char* now) {
  return then ? now != nullptr && *then == now : now == nullptr;
}

void forgetKept() {
  if (kept.lock >= 0) {
    ::close(kept.lock);
  }
  if (kept.folder >= 0) {
    ::close(kept.folder);
  }
  kept = Kept{};
}

// A child made by fork shares the parent's open lock file, and with it the
// parent's lock: it would not exclude the parent. So the child forgets what
// the parent kept, and opens the lock file anew when it needs it. The mutex
// is held across the fork, so that the child gets it unlocked and the kept
// state whole.
void forkPrepare() { mutex.lock(); }
void forkParent() { mutex.unlock(); }
void forkChild() {
  forgetKept();
  holder = std::thread::id();
  mutex.unlock();
}

void watchForks() {
  static std::once_flag once;
  std::call_once(once, [] { ::pthread_atfork(forkPrepare, forkParent, forkChild); });
}

// The folder is looked for anew only when the settings that choose it have
// changed since it was opened. Called with the mutex held and no holder.
bool keepFolder() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  const char* temporary = std::getenv("TMPDIR");
  if (kept.folder >= 0 && unchanged(kept.runtime, runtime) &&
      unchanged(kept.temporary, temporary)) {
    return true;
  }
  forgetKept();
  watchForks();
  std::string refusal;
  const int folder = openClipboardFolder(refusal);
  if (folder < 0) {
    kept = Kept{setting(runtime), setting(temporary), -1, -1, std::move(refusal)};
    return false;
  }
  // Read access is all that flock needs. Non-blocking, so that a FIFO
  // planted under the name cannot stop the open.
  const int lock =
      ::openat(folder, kLockFile, O_RDONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
  if (lock < 0 && errno != EROFS) {
    const int error = errno;
    ::close(folder);
    kept = Kept{setting(runtime), setting(temporary), -1, -1,
                "the clipboard's lock file cannot be opened: " + std::string(std::strerror(error)) +
                    " (remove " + kLockFile + " from the clipboard folder)"};
    return false;
  }
  kept = Kept{setting(runtime), setting(temporary), folder, lock, {}};
  ++openings;
  return true;
}

bool lockWithoutWaiting(int fd) {
  return retryOnInterrupt([&] { return ::flock(fd, LOCK_EX | LOCK_NB); }) == 0;
}

}  // namespace

ClipboardHold acquireClipboard() {
  using Result = ClipboardHold::Result;
  const std::lock_guard guard(mutex);
  const std::thread::id self = std::this_thread::get_id();
  if (holder == self) {
    return {kept.folder >= 0 ? Result::held : Result::noFolder, kept.folder};
  }
  if (holder != std::thread::id()) {
    return {};
  }
  // Without a folder the threads of this process still exclude each other.
  if (!keepFolder()) {
    holder = self;
    return {Result::noFolder, -1};
  }
  if (kept.lock >= 0 && !lockWithoutWaiting(kept.lock)) {
    return {};
  }
  holder = self;
  return {Result::held, kept.folder};
}

std::string clipboardFolderRefusal() {
  const std::lock_guard guard(mutex);
  if (holder == std::thread::id()) {
    keepFolder();
  }
  return kept.refusal;
}

bool holdsClipboard() {
  const std::lock_guard guard(mutex);
  return holder == std::this_thread::get_id();
}

void releaseClipboard() {
  const std::lock_guard guard(mutex);
  if (holder != std::this_thread::get_id()) {
    return;
  }
  if (kept.folder >= 0 && kept.lock >= 0) {
    ::flock(kept.lock, LOCK_UN);
  }
  holder = std::thread::id();
}

int reacquireClipboard() {
  const std::lock_guard guard(mutex);
  const std::thread::id self = std::this_thread::get_id();
  if (holder != self) {
    return -1;
  }
  holder = std::thread::id();
  forgetKept();  // closing the old lock file lets go of its lock
  if (!keepFolder() || (kept.lock >= 0 && !lockWithoutWaiting(kept.lock))) {
    return -1;
  }
  holder = self;
  return kept.folder;
}

unsigned clipboardFolderOpenings() {
  const std::lock_guard guard(mutex);
  return openings;
}

bool lookIntoClipboardFolder(bool (*look)(int folder)) {
  const std::lock_guard guard(mutex);
  // While a thread holds the clipboard, its folder stays the kept one.
  const bool free = holder == std::thread::id();
  if (free && !keepFolder()) {
    return false;
  }
  if (kept.folder >= 0 && look(kept.folder)) {
    return true;
  }
  // Nothing there, perhaps because the kept folder has been removed since,
  // and another process has made it anew.
  if (!free || !clipboardFolderRemoved(kept.folder)) {
    return false;
  }
  forgetKept();
  return keepFolder() && look(kept.folder);
}

}  // namespace cmdcode::platform
