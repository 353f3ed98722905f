// Helper programs run by fork and exec, fed and drained through pipes by one
// poll loop with a deadline, so that neither a program that stops reading nor
// one that never answers can hold the caller.
#include "platform/posix/process.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include "platform/posix/descriptor.hpp"
#include "platform/posix/system_calls.hpp"

namespace cmdcode::platform {
namespace {

bool makePipe(Descriptor& readEnd, Descriptor& writeEnd) {
  int ends[2];
  if (::pipe2(ends, O_CLOEXEC) != 0) {
    return false;
  }
  readEnd.reset(ends[0]);
  writeEnd.reset(ends[1]);
  return true;
}

bool isExecutableFile(const std::string& path) {
  struct stat info;
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
         ::access(path.c_str(), X_OK) == 0;
}

// Only async-signal-safe calls from here on: the caller may have threads.
[[noreturn]] void becomeProgram(char* const* argv, const int (&streams)[3], long openMax) {
  sigset_t none;
  ::sigemptyset(&none);
  ::sigprocmask(SIG_SETMASK, &none, nullptr);
  struct sigaction byDefault = {};
  byDefault.sa_handler = SIG_DFL;
  ::sigaction(SIGPIPE, &byDefault, nullptr);
  ::setsid();
  // Each stream is first lifted above 2, so that placing one at its number
  // cannot overwrite another that happens to sit there.
  int lifted[3];
  for (int i = 0; i < 3; ++i) {
    lifted[i] = ::fcntl(streams[i], F_DUPFD_CLOEXEC, 3);
    if (lifted[i] < 0) {
      ::_exit(127);
    }
  }
  for (int i = 0; i < 3; ++i) {
    if (::dup2(lifted[i], i) != i) {
      ::_exit(127);
    }
  }
  // Descriptors the caller left open without close-on-exec must not reach
  // the program: a selection server that outlives it would keep them, and
  // with them, say, the write end of the pipe the caller's output goes to.
  closeDescriptorsFrom(3, openMax);
  ::execv(argv[0], argv);
  ::_exit(127);
}

// A write to a pipe whose reader is gone gives EPIPE here instead of a
// SIGPIPE that would end the caller; a SIGPIPE raised by this write is taken
// back, one that was pending before is left alone.
ssize_t writeWithoutSigpipe(int fd, const char* bytes, std::size_t count) {
  sigset_t pipeOnly;
  sigset_t previous;
  sigset_t pending;
  ::sigemptyset(&pipeOnly);
  ::sigaddset(&pipeOnly, SIGPIPE);
  ::pthread_sigmask(SIG_BLOCK, &pipeOnly, &previous);
  ::sigpending(&pending);
  const bool wasPending = ::sigismember(&pending, SIGPIPE) == 1;
  const ssize_t written = ::write(fd, bytes, count);
  const int error = errno;
  if (written < 0 && error == EPIPE && !wasPending) {
    const timespec noWait = {0, 0};
    retryOnInterrupt([&] { return ::sigtimedwait(&pipeOnly, nullptr, &noWait); });
  }
  ::pthread_sigmask(SIG_SETMASK, &previous, nullptr);
  errno = error;
  return written;
}

void killAndReap(pid_t child) {
  ::kill(-child, SIGKILL);  // its process group: whatever it started, too
  ::kill(child, SIGKILL);   // in case it had not made its group yet
  retryOnInterrupt([&] { return ::waitpid(child, nullptr, 0); });
}

enum class Exit { success, failure, timeout };

// Waits for the child until the deadline, polling at growing intervals: a
// SIGCHLD handler would take over a signal that belongs to the caller.
// `drain` is called whenever `readable` (when valid) has something to read,
// so that a child that writes a lot there is not stuck on a full pipe.
template <class Drain>
Exit awaitExit(pid_t child, Clock::time_point deadline, const Descriptor& readable, Drain drain) {
  int pause = 1;
  for (;;) {
    int status = 0;
    const pid_t got = ::waitpid(child, &status, WNOHANG);
    if (got == child) {
      return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? Exit::success : Exit::failure;
    }
    if (got < 0 && errno == ECHILD) {
      // The caller ignores SIGCHLD, so the system reaped the child and its
      // status is lost; its input and output were complete.
      return Exit::success;
    }
    if (got < 0 && errno != EINTR) {
      return Exit::failure;
    }
    const int left = pollTimeoutUntil(deadline);
    if (left == 0) {
      return Exit::timeout;
    }
    pollfd watched = {readable.get(), POLLIN, 0};  // a negative one is left out by poll
    if (::poll(&watched, 1, std::min(pause, left)) > 0 && readable.valid()) {
      drain();
      continue;
    }
    pause = std::min(pause * 2, 16);
  }
}

// One write of what is left of the input, closing the pipe once all of it
// is out. False when the program stopped reading before it had it all.
bool feedSome(const ProgramRun& run, Descriptor& input, std::size_t& fed) {
  const ssize_t written =
      writeWithoutSigpipe(input.get(), run.input.data() + fed, run.input.size() - fed);
  if (written < 0) {
    return errno == EAGAIN || errno == EINTR;
  }
  fed += static_cast<std::size_t>(written);
  if (fed == run.input.size()) {
    input.reset();
  }
  return true;
}

// One read of the output, closing the pipe at its end. False on a failure or
// when the output grows past its limit.
bool drainSome(const ProgramRun& run, Descriptor& output) {
  char chunk[65536];
  const ssize_t got = ::read(output.get(), chunk, sizeof chunk);
  if (got < 0) {
    return errno == EAGAIN || errno == EINTR;
  }
  if (got == 0) {
    output.reset();
    return true;
  }
  if (run.output->size() + static_cast<std::size_t>(got) > run.outputLimit) {
    return false;
  }
  run.output->append(chunk, static_cast<std::size_t>(got));
  return true;
}

// One read of standard error, keeping its first kErrorsKept bytes: a program
// that says more is not failed for it.
void drainErrors(const ProgramRun& run, Descriptor& errors) {
  char chunk[4096];
  const ssize_t got = ::read(errors.get(), chunk, sizeof chunk);
  if (got == 0 || (got < 0 && errno != EAGAIN && errno != EINTR)) {
    errors.reset();
    return;
  }
  if (got > 0 && run.errors->size() < kErrorsKept) {
    run.errors->append(chunk, std::min(static_cast<std::size_t>(got),
                                       kErrorsKept - run.errors->size()));
  }
}

// Feeds the input and drains the output until both are done, reading
// standard error meanwhile. Standard error is not waited for: a server the
// program leaves behind (wl-copy's) may keep it open. False on a failure, a
// refused input, too much output, or the deadline.
bool exchange(const ProgramRun& run, Descriptor& input, Descriptor& output, Descriptor& errors,
              Clock::time_point deadline) {
  std::size_t fed = 0;
  while (input.valid() || output.valid()) {
    pollfd watched[3];
    nfds_t count = 0;
    if (input.valid()) {
      watched[count++] = {input.get(), POLLOUT, 0};
    }
    if (output.valid()) {
      watched[count++] = {output.get(), POLLIN, 0};
    }
    if (errors.valid()) {
      watched[count++] = {errors.get(), POLLIN, 0};
    }
    const int left = pollTimeoutUntil(deadline);
    if (left == 0) {
      return false;
    }
    const int ready = ::poll(watched, count, left);
    if (ready < 0 && errno != EINTR) {
      return false;
    }
    for (nfds_t i = 0; ready > 0 && i < count; ++i) {
      if (watched[i].revents == 0) {
        continue;
      }
      if (watched[i].fd == errors.get()) {
        drainErrors(run, errors);
        continue;
      }
      const bool ok =
          watched[i].fd == input.get() ? feedSome(run, input, fed) : drainSome(run, output);
      if (!ok) {
        return false;
      }
    }
  }
  return true;
}

}  // namespace

std::string findProgram(std::string_view name) {
  const char* path = std::getenv("PATH");
  std::string_view folders = path != nullptr ? path : "/usr/local/bin:/usr/bin:/bin";
  if (name.empty() || name.find('/') != std::string_view::npos) {
    return {};
  }
  for (;;) {
    const std::size_t colon = folders.find(':');
    const std::string_view folder = folders.substr(0, colon);
    // Relative entries (an empty one means the current folder) would run
    // whatever program of that name lies where the caller happens to be.
    if (folder.starts_with('/')) {
      std::string candidate(folder);
      candidate.append("/").append(name);
      if (isExecutableFile(candidate)) {
        return candidate;
      }
    }
    if (colon == std::string_view::npos) {
      return {};
    }
    folders.remove_prefix(colon + 1);
  }
}

bool runProgram(const ProgramRun& run) {
  if (run.arguments.empty()) {
    return false;
  }
  std::vector<char*> argv;
  for (const std::string& argument : run.arguments) {
    argv.push_back(const_cast<char*>(argument.c_str()));
  }
  argv.push_back(nullptr);
  const long openMax = descriptorLimit();

  Descriptor nullDevice(::open("/dev/null", O_RDWR | O_CLOEXEC));
  Descriptor inputRead;
  Descriptor inputWrite;
  Descriptor outputRead;
  Descriptor outputWrite;
  Descriptor errorsRead;
  Descriptor errorsWrite;
  if (!nullDevice.valid() || (!run.input.empty() && !makePipe(inputRead, inputWrite)) ||
      (run.output != nullptr && !makePipe(outputRead, outputWrite)) ||
      (run.errors != nullptr && !makePipe(errorsRead, errorsWrite))) {
    return false;
  }
  const int streams[3] = {inputRead.valid() ? inputRead.get() : nullDevice.get(),
                          outputWrite.valid() ? outputWrite.get() : nullDevice.get(),
                          errorsWrite.valid() ? errorsWrite.get() : nullDevice.get()};

  const auto deadline = Clock::now() + run.timeout;
  const pid_t child = ::fork();
  if (child == 0) {
    becomeProgram(argv.data(), streams, openMax);
  }
  if (child < 0) {
    return false;
  }
  inputRead.reset();
  outputWrite.reset();
  errorsWrite.reset();
  nullDevice.reset();
  for (const Descriptor* end : {&inputWrite, &outputRead, &errorsRead}) {
    if (end->valid()) {
      ::fcntl(end->get(), F_SETFL, ::fcntl(end->get(), F_GETFL) | O_NONBLOCK);
    }
  }

  if (!exchange(run, inputWrite, outputRead, errorsRead, deadline)) {
    killAndReap(child);
    return false;
  }
  const Exit exit =
      awaitExit(child, deadline, errorsRead, [&] { drainErrors(run, errorsRead); });
  // What it said before it ended is in the pipe by now.
  while (errorsRead.valid() && run.errors->size() < kErrorsKept) {
    pollfd waiting = {errorsRead.get(), POLLIN, 0};
    if (::poll(&waiting, 1, 0) <= 0) {
      break;
    }
    drainErrors(run, errorsRead);
  }
  switch (exit) {
    case Exit::success:
      return true;
    case Exit::failure:
      return false;
    case Exit::timeout:
      killAndReap(child);
      return false;
  }
  return false;
}

}  // namespace cmdcode::platform
