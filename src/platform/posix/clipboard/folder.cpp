// Every check is made on an open descriptor, and everything inside is reached
// through it, so that nothing can be swapped between the check and the use.
#include "platform/posix/clipboard/folder.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/posix/descriptor.hpp"
#include "platform/posix/environment.hpp"

namespace cmdcode::platform {
namespace {

constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;

// Why the folder is not one that only this user can change; null when it is.
const char* whyNotPrivate(int fd) {
  struct stat info;
  if (::fstat(fd, &info) != 0 || !S_ISDIR(info.st_mode)) {
    return "it is not a folder";
  }
  if (info.st_uid != ::geteuid()) {
    return "it belongs to another user";
  }
  if ((info.st_mode & S_IWOTH) != 0) {
    return "other users may write to it";
  }
  if ((info.st_mode & S_IWGRP) != 0) {
    return "its group may write to it";
  }
  return nullptr;
}

std::string refused(const std::string& path, const std::string& why) {
  return "the clipboard folder " + escaped(path) + " is refused: " + why +
         " (remove it, or set XDG_RUNTIME_DIR to a folder of your own)";
}

// `name` inside `parent` (shown as `path`), made private when this call
// creates it.
int openOrCreate(int parent, const std::string& path, const char* name, std::string& refusal) {
  const bool created = ::mkdirat(parent, name, 0700) == 0;
  if (!created && errno != EEXIST) {
    refusal = refused(path, std::string("it could not be made: ") + std::strerror(errno));
    return -1;
  }
  const int fd = ::openat(parent, name, kFolderFlags | O_NOFOLLOW);
  if (fd < 0) {
    const int error = errno;
    struct stat info;
    const bool link =
        ::fstatat(parent, name, &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(info.st_mode);
    refusal = refused(path, link               ? "it is a symbolic link"
                            : error == ENOTDIR ? "it is not a folder"
                                               : std::strerror(error));
    return -1;
  }
  if (created) {
    ::fchmod(fd, 0700);  // a umask may have taken the owner's own rights
  }
  if (const char* why = whyNotPrivate(fd)) {
    refusal = refused(path, why);
    ::close(fd);
    return -1;
  }
  return fd;
}

int openFolderAt(const char* path) {
  return path != nullptr && path[0] == '/' ? ::open(path, kFolderFlags) : -1;
}

}  // namespace

int openClipboardFolder(std::string& refusal) {
  // The runtime folder is the user's own setting, so a symbolic link to it
  // is followed; what is created inside it is not.
  const char* runtimePath = std::getenv("XDG_RUNTIME_DIR");
  const Descriptor runtime(openFolderAt(runtimePath));
  if (runtime.valid() && whyNotPrivate(runtime.get()) == nullptr) {
    return openOrCreate(runtime.get(), std::string(runtimePath) + "/cmdcode", "cmdcode", refusal);
  }
  const char* temporaryPath = std::getenv("TMPDIR");
  Descriptor temporary(openFolderAt(temporaryPath));
  if (!temporary.valid()) {
    temporaryPath = "/tmp";
    temporary.reset(::open(temporaryPath, kFolderFlags));
  }
  const std::string name = "cmdcode-" + std::to_string(::geteuid());
  const std::string path = std::string(temporaryPath) + "/" + name;
  if (!temporary.valid()) {
    refusal = refused(path, std::string("its parent cannot be opened: ") + std::strerror(errno));
    return -1;
  }
  return openOrCreate(temporary.get(), path, name.c_str(), refusal);
}

bool clipboardFolderRemoved(int folder) {
  struct stat info;
  return ::fstat(folder, &info) != 0 || info.st_nlink == 0;
}

}  // namespace cmdcode::platform
