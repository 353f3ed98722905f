// The text is written over the file in place, followed by its terminator.
// The file store's writer keeps the file open from one publication to the
// next, so that a publication costs a look at the file (still linked, its
// size) and one write, besides the lock: the process that holds the lock
// is the only one that may remove or replace the file, and a file found
// removed is opened anew. A text shorter than the one before is followed by
// NULs up to the old end when that end lies within the first page, in the
// same write; beyond, the file is cut.
// Writing a fresh file and renaming it over the old one would be atomic for
// readers that take no lock, but ext4 flushes the data of a file renamed over
// another to the disk, which costs a hundred times more.
//
// Readers stop at the first NUL. A text that fits in one page goes out in
// one write, which the kernel never leaves half done; a longer one is written
// behind a NUL in its first byte, which the last write replaces.
#include "platform/posix/clipboard/store.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/posix/clipboard/folder.hpp"
#include "platform/posix/clipboard/lock.hpp"
#include "platform/posix/descriptor.hpp"
#include "platform/posix/system_calls.hpp"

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
    const ssize_t written = retryOnInterrupt([&] { return ::pwritev(fd, pieces, 2, offset); });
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

// What went wrong with the text file, for a person.
std::string failed(const char* what, int error) {
  const std::string file = std::string("the clipboard file ") + kTextFile;
  switch (error) {
    case ELOOP:
      return file + " is a symbolic link: remove it from the clipboard folder";
    case ENXIO:  // a FIFO that nobody reads
      return file + " is not a regular file: remove it from the clipboard folder";
    case EFBIG:
      return file + " holds more than 64 MiB of text";
    default:
      return file + " could not be " + what + ": " + std::strerror(error);
  }
}

// The text file, opened without following a symbolic link and without
// waiting on a FIFO's other end; anything but a regular file is refused.
// `size` gets the file's size.
int openRegular(int folder, int flags, const char* what, std::string& why, off_t& size) {
  Descriptor fd(::openat(folder, kTextFile, flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600));
  struct stat info;
  if (!fd.valid() || ::fstat(fd.get(), &info) != 0) {
    why = errno == ENOENT ? "there is no text" : failed(what, errno);
    return -1;
  }
  if (!S_ISREG(info.st_mode)) {
    why = failed(what, ENXIO);
    return -1;
  }
  size = info.st_size;
  const int result = fd.get();
  fd.release();
  return result;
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

bool storeReadText(int folder, std::string& text, std::string& why) {
  off_t size = 0;
  const Descriptor fd(openRegular(folder, O_RDONLY, "read", why, size));
  if (!fd.valid()) {
    return false;
  }
  std::string bytes;
  char chunk[kPage];
  for (;;) {
    const ssize_t got = readRetrying(fd.get(), chunk, sizeof chunk);
    if (got < 0) {
      why = failed("read", errno);
      return false;
    }
    const auto size = static_cast<std::size_t>(got);
    const auto* end = static_cast<const char*>(std::memchr(chunk, kTerminator, size));
    bytes.append(chunk, end != nullptr ? static_cast<std::size_t>(end - chunk) : size);
    if (bytes.size() > kStoreLimit) {
      why = failed("read", EFBIG);
      return false;
    }
    if (got == 0 || end != nullptr) {
      break;
    }
  }
  text = std::move(bytes);
  return true;
}

namespace {

// Writes `text` over the open text file of `size` bytes. Nothing of a longer
// text before it stays: within the first page it is covered with NULs in the
// same write, and beyond the file is cut, so that the file does not keep the
// largest text ever written. A text as long as the one before or longer
// covers it all.
bool writeOver(int fd, off_t size, std::string_view text, std::string& why) {
  const auto length = static_cast<off_t>(text.size() + 1);
  bool written = false;
  if (length < size && size <= static_cast<off_t>(kPage)) {
    char page[kPage];
    text.copy(page, text.size());
    std::memset(page + text.size(), kTerminator, static_cast<std::size_t>(size) - text.size());
    written = writeAt(fd, 0, std::string_view(page, static_cast<std::size_t>(size)), {});
  } else {
    written = writeInPlace(fd, text) && (length >= size || ::ftruncate(fd, length) == 0);
  }
  if (!written) {
    why = failed("written", errno);
    writeAt(fd, 0, std::string_view(&kTerminator, 1), {});
  }
  return written;
}

}  // namespace

bool storeWriteText(int folder, std::string_view text, std::string& why) {
  off_t size = 0;
  const Descriptor fd(openRegular(folder, O_WRONLY | O_CREAT, "written", why, size));
  return fd.valid() && writeOver(fd.get(), size, text, why);
}

namespace {

// The text file as the writer keeps it open between publications, and the
// folder it belongs to. Used by the clipboard's holder alone, which the lock
// makes one thread at a time.
struct KeptText {
  Descriptor fd;
  int folder = -1;
  unsigned opening = 0;  // clipboardFolderOpenings() when it was opened
};
KeptText keptText;

// storeWriteText on the kept file of `folder`, opened first when it is not
// kept, or kept for another folder, or no longer linked under its name.
bool storeWriteKept(int folder, std::string_view text, std::string& why) {
  const unsigned opening = clipboardFolderOpenings();
  struct stat info;
  const bool kept = keptText.fd.valid() && keptText.folder == folder &&
                    keptText.opening == opening && ::fstat(keptText.fd.get(), &info) == 0 &&
                    S_ISREG(info.st_mode) && info.st_nlink > 0;
  if (kept) {
    return writeOver(keptText.fd.get(), info.st_size, text, why);
  }
  off_t size = 0;
  keptText.fd.reset(openRegular(folder, O_WRONLY | O_CREAT, "written", why, size));
  if (!keptText.fd.valid()) {
    return false;
  }
  keptText.folder = folder;
  keptText.opening = opening;
  return writeOver(keptText.fd.get(), size, text, why);
}

}  // namespace

bool storeClear(int folder, std::string& why) {
  if (::unlinkat(folder, kTextFile, 0) != 0 && errno != ENOENT) {
    why = failed("removed", errno);
    return false;
  }
  return true;
}

namespace {

class FileStore final : public ClipboardBackend {
 public:
  std::string name() const override { return "the file store"; }

  bool hasText() override { return lookIntoClipboardFolder(storeHasText); }

  bool readText(std::string& text) override {
    if (storeReadText(folder_, text, why_)) {
      return true;
    }
    return movedIfFolderGone() && storeReadText(folder_, text, why_);
  }

  bool writeText(std::string_view text) override {
    if (storeWriteKept(folder_, text, why_)) {
      return true;
    }
    return movedIfFolderGone() && storeWriteKept(folder_, text, why_);
  }

  bool clear() override { return storeClear(folder_, why_); }

  std::string failure() const override { return why_; }
  bool needsFolder() const override { return true; }
  void useFolder(int folder) override { folder_ = folder; }

 private:
  // After an operation failed: when the folder was removed under the
  // process (a clean-up of /tmp, the end of a login session), the clipboard
  // moves to a new one, where the operation is tried again. False when it
  // was not removed, or no new one was had (the clipboard is then no longer
  // held).
  bool movedIfFolderGone() {
    if (!clipboardFolderRemoved(folder_)) {
      return false;
    }
    folder_ = reacquireClipboard();
    if (folder_ < 0) {
      why_ = "the clipboard folder was removed, and another process holds the new one";
      return false;
    }
    return true;
  }

  int folder_ = -1;
  std::string why_;
};

}  // namespace

std::unique_ptr<ClipboardBackend> makeFileStore() { return std::make_unique<FileStore>(); }

}  // namespace cmdcode::platform
