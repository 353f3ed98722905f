// Private files on Windows: opened only when they are files on a disk,
// replaced by MoveFileExW under a LockFileEx lock file. Who may read a file
// is its access control list's to say: a file another user keeps from this
// one is refused by the open.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "platform/platform.hpp"
#include "platform/win32/native.hpp"

namespace cmdcode::platform {
namespace {

// A lock held by another process is tried again every 10 ms for up to 5 s, so about 500 tries
// before lockPrivateFile gives up as busy.
constexpr std::chrono::seconds kLockWait{5};
constexpr std::chrono::milliseconds kLockRetry{10};
// WriteFile takes a 32-bit count: larger texts go in pieces of this.
constexpr std::size_t kMostInOneWrite = std::size_t{1} << 30;

// Paths come in as UTF-8 and go to the wide Windows functions, so they do not depend on the
// process's ANSI code page; measuring first sizes the string exactly.
std::wstring widened(const std::string& text) {
  const int units =
      MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(units), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), units);
  return wide;
}

// The system's words for `error`, without the line end it puts after them.
std::string systemWords(DWORD error) {
  wchar_t* words = nullptr;
  // With FORMAT_MESSAGE_ALLOCATE_BUFFER the system allocates the text and stores its address in
  // `words`, which is why a pointer to the pointer is cast; LocalFree below gives that memory
  // back.
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, error, 0, reinterpret_cast<wchar_t*>(&words), 0, nullptr);
  std::string text;
  if (length > 0 && words != nullptr) {
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, words, static_cast<int>(length), nullptr, 0,
                                          nullptr, nullptr);
    text.resize(static_cast<std::size_t>(bytes));
    WideCharToMultiByte(CP_UTF8, 0, words, static_cast<int>(length), text.data(), bytes, nullptr,
                        nullptr);
  }
  LocalFree(words);
  // When the system has no words for the code, or only line ends, the number stands instead: code
  // 87 with no text gives "error 87".
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) {
    text.pop_back();
  }
  return text.empty() ? "error " + std::to_string(error) : text;
}

FileOutcome failure(DWORD error, std::string& cause) {
  cause = systemWords(error);
  // The cause is always set; the outcome sorts out the errors callers treat apart (absent,
  // refused, held by another program), and everything else counts as failed.
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
      return FileOutcome::missing;
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
      return FileOutcome::denied;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
      return FileOutcome::busy;
    default:
      return FileOutcome::failed;
  }
}

bool isDirectory(const std::wstring& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// Opens `path`, refusing what is no file on a disk (a directory, a pipe, a
// device).
FileOutcome openDiskFile(const std::wstring& path, DWORD access, DWORD creation, HANDLE& file,
                         std::string& cause) {
  // The directory check comes first because CreateFileW without FILE_FLAG_BACKUP_SEMANTICS refuses
  // a directory with access denied, which would come out as denied rather than notRegular.
  if (isDirectory(path)) {
    cause = "it is a directory";
    return FileOutcome::notRegular;
  }
  // The sharing lets other programs read, write, rename or delete the file while it is open here,
  // so a replace by MoveFileExW is not refused because of this handle.
  file = CreateFileW(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                     nullptr, creation, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    return failure(GetLastError(), cause);
  }
  // Only FILE_TYPE_DISK passes: a named pipe, a console or a device such as NUL can open without
  // error, and is closed and refused here.
  if (GetFileType(file) != FILE_TYPE_DISK) {
    CloseHandle(file);
    cause = "it is not a file on a disk";
    return FileOutcome::notRegular;
  }
  return FileOutcome::done;
}

}  // namespace

FileOutcome openPrivateFile(const std::string& path, Handle& file, std::string& cause) {
  HANDLE opened = INVALID_HANDLE_VALUE;
  const FileOutcome outcome =
      openDiskFile(widened(path), GENERIC_READ, OPEN_EXISTING, opened, cause);
  if (outcome == FileOutcome::done) {
    // `file` is set only on done, so on any failure the caller's value stays as it was.
    file = reinterpret_cast<Handle>(opened);
  }
  return outcome;
}

std::int32_t readPrivateFile(Handle file, char* bytes, std::int32_t capacity, std::string& cause) {
  DWORD got = 0;
  if (ReadFile(native(file), bytes, static_cast<DWORD>(capacity), &got, nullptr) == FALSE) {
    cause = systemWords(GetLastError());
    return -1;
  }
  return static_cast<std::int32_t>(got);
}

void closePrivateFile(Handle file) { CloseHandle(native(file)); }

FileOutcome lockPrivateFile(const std::string& path, Handle& lock, std::string& cause) {
  // The lock is a file of its own beside the data file, e.g. history.txt.lock for history.txt, so
  // the data file can be replaced by a move while the lock is held.
  const std::string name = path + ".lock";
  HANDLE opened = INVALID_HANDLE_VALUE;
  if (const FileOutcome outcome =
          openDiskFile(widened(name), GENERIC_READ | GENERIC_WRITE, OPEN_ALWAYS, opened, cause);
      outcome != FileOutcome::done) {
    cause = name + ": " + cause;
    return outcome;
  }
  const auto deadline = std::chrono::steady_clock::now() + kLockWait;
  for (;;) {
    OVERLAPPED at{};
    // LOCKFILE_FAIL_IMMEDIATELY makes each try return at once, and the loop does the waiting; one
    // byte at offset 0 is locked, as a flag, so the lock file's content plays no part.
    if (LockFileEx(opened, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at) !=
        FALSE) {
      break;
    }
    const DWORD error = GetLastError();
    // A lock held elsewhere shows as ERROR_LOCK_VIOLATION or ERROR_IO_PENDING, and only those are
    // tried again; any other error ends the attempt at once.
    if (error != ERROR_LOCK_VIOLATION && error != ERROR_IO_PENDING) {
      CloseHandle(opened);
      return failure(error, cause);
    }
    if (std::chrono::steady_clock::now() >= deadline) {
      CloseHandle(opened);
      cause =
          "another program held " + name + " for " + std::to_string(kLockWait.count()) + " seconds";
      return FileOutcome::busy;
    }
    std::this_thread::sleep_for(kLockRetry);
  }
  lock = reinterpret_cast<Handle>(opened);
  return FileOutcome::done;
}

// Closing the handle lets the lock go.
void unlockPrivateFile(Handle lock) { CloseHandle(native(lock)); }

FileOutcome replacePrivateFile(const std::string& path, const char* bytes, std::size_t count,
                               std::string& cause) {
  // The counter is shared by every call in the process and the process id tells processes apart,
  // so two writers pick different names, e.g. path.tmp4242-0 and then path.tmp4242-1.
  static std::atomic<unsigned> made{0};
  std::wstring temporary;
  HANDLE file = INVALID_HANDLE_VALUE;
  // CREATE_NEW fails with ERROR_FILE_EXISTS when a name is already taken; that name is skipped,
  // for up to 100 names, while any other error ends the replace.
  for (int attempt = 0; attempt < 100 && file == INVALID_HANDLE_VALUE; ++attempt) {
    temporary = widened(path + ".tmp" + std::to_string(GetCurrentProcessId()) + "-" +
                        std::to_string(made++));
    file = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS) {
      return failure(GetLastError(), cause);
    }
  }
  if (file == INVALID_HANDLE_VALUE) {
    return failure(ERROR_FILE_EXISTS, cause);
  }
  bool written = true;
  while (written && count > 0) {
    DWORD put = 0;
    // WriteFile takes a DWORD count, so at most 2^30 bytes go per call; after a short write the
    // next call starts from what was put, and a write of zero stops the loop as a failure.
    const auto piece = static_cast<DWORD>(std::min(count, kMostInOneWrite));
    written = WriteFile(file, bytes, piece, &put, nullptr) != FALSE && put > 0;
    bytes += put;
    count -= put;
  }
  // The data reaches the disk before the rename, so the path never points at content held only in
  // the cache; the error is taken before CloseHandle can change it.
  written = written && FlushFileBuffers(file) != FALSE;
  DWORD error = GetLastError();
  CloseHandle(file);
  // MOVEFILE_REPLACE_EXISTING puts the new file in place of the old one under the same name, and
  // MOVEFILE_WRITE_THROUGH returns only once the move is on the disk.
  if (written && MoveFileExW(temporary.c_str(), widened(path).c_str(),
                             MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) == FALSE) {
    written = false;
    error = GetLastError();
  }
  // On any failure the temporary file is deleted, the old file is left as it was, and the saved
  // error gives the outcome.
  if (!written) {
    DeleteFileW(temporary.c_str());
    return failure(error, cause);
  }
  return FileOutcome::done;
}

}  // namespace cmdcode::platform
