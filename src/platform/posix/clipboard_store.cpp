// The text is written over the file in place, followed by its terminator, so
// that a publication costs an open, one write, a truncation and a close.
// Writing a fresh file and renaming it over the old one would be atomic for
// readers that take no lock, but ext4 flushes the data of a file renamed over
// another to the disk, which costs a hundred times more.
//
// Readers stop at the first NUL. A text that fits in one page goes out in
// one write, which the kernel never leaves half done; a longer one is written
// behind a NUL in its first byte, which the last write replaces.
#include "platform/posix/clipboard_store.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/posix/descriptor.hpp"

namespace cmdcode::platform {
namespace {

constexpr char kTextFile[] = "clipboard.txt";
constexpr std::size_t kPage = 4096;
constexpr char kTerminator = '\0';

// Writes the bytes of both pieces at `offset` on, retrying partial writes.
bool writeAt(int fd, off_t offset, std::string_view first, std::string_view second) {
  while (!first.empty() || !second.empty()) {
    iovec pieces[2] = {{const_cast<char*>(first.data()), first.size()},
                       {const_cast<char*>(second.data()), second.size()}};
    const ssize_t written = ::pwritev(fd, pieces, 2, offset);
    if (written < 0 && errno == EINTR) {
      continue;
    }
    if (written <= 0) {
      return false;
    }
    auto done = static_cast<std::size_t>(written);
    offset += written;
    const std::size_t fromFirst = std::min(done, first.size());
    first.remove_prefix(fromFirst);
    second.remove_prefix(done - fromFirst);
  }
  return true;
}

bool writeInPlace(int fd, std::string_view text) {
  const std::string_view terminator(&kTerminator, 1);
  if (text.size() < kPage) {
    if (writeAt(fd, 0, text, terminator)) {
      return true;
    }
  }
  // The first byte stays a NUL until everything behind it is in place.
  return writeAt(fd, 0, terminator, {}) &&
         (text.empty() ||
          (writeAt(fd, 1, text.substr(1), terminator) && writeAt(fd, 0, text.substr(0, 1), {})));
}

}  // namespace

bool storeHasText(int folder) {
  struct stat info;
  return ::fstatat(folder, kTextFile, &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode);
}

bool storeReadText(int folder, std::string& text) {
  const Descriptor fd(::openat(folder, kTextFile, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  struct stat info;
  if (!fd.valid() || ::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
    return false;
  }
  std::string bytes;
  char chunk[kPage];
  for (;;) {
    const ssize_t got = readRetrying(fd.get(), chunk, sizeof chunk);
    if (got < 0) {
      return false;
    }
    const auto size = static_cast<std::size_t>(got);
    const auto* end = static_cast<const char*>(std::memchr(chunk, kTerminator, size));
    bytes.append(chunk, end != nullptr ? static_cast<std::size_t>(end - chunk) : size);
    if (got == 0 || end != nullptr) {
      break;
    }
  }
  text = std::move(bytes);
  return true;
}

bool storeWriteText(int folder, std::string_view text) {
  const Descriptor fd(
      ::openat(folder, kTextFile, O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600));
  if (!fd.valid()) {
    return false;
  }
  // What a longer text left behind the terminator goes, so that the file
  // does not keep the largest text ever written.
  const bool written = writeInPlace(fd.get(), text) &&
                       ::ftruncate(fd.get(), static_cast<off_t>(text.size() + 1)) == 0;
  if (!written) {
    writeAt(fd.get(), 0, std::string_view(&kTerminator, 1), {});
  }
  return written;
}

void storeClear(int folder) { ::unlinkat(folder, kTextFile, 0); }

}  // namespace cmdcode::platform
