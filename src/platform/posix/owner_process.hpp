// A process that serves something on this process's behalf and outlives it:
// a selection lives only as long as the client that owns it, and the user
// pastes after the tool has ended. The first message starts the owner (a
// fork without exec: the library has no program of its own to run); every
// message goes to it over a socket, and it answers each with one byte.
//
// The owner is a grandchild in a session of its own: this process never has
// a child of its own to reap or to leave as a zombie, and the owner belongs
// to no terminal. It keeps nothing of this process: default handling of
// every signal, nothing blocked, no descriptor but its channel and /dev/null
// for its standard streams.
//
// An owner that does not answer in time is ended, never by its process id,
// which another process may have been given since: through a pidfd where the
// kernel has them, and in any case by the owner itself, whose handling of
// each message carries a timer that ends it just before the sender gives up.
// Internal to the library.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/posix/system_calls.hpp"

namespace cmdcode::platform {

// Messages longer than this are refused both ways rather than exhaust memory:
// room for a 64 MiB text and a little to say what to do with it.
inline constexpr std::size_t kOwnerMessageLimit = (std::size_t{64} << 20) + 64;

// The sending side: the process the owner serves.
class OwnerProcess {
 public:
  // `serve` runs in the owner with its channel and must not return.
  using Serve = void (*)(int channel);
  explicit OwnerProcess(Serve serve) : serve_(serve) {}
  OwnerProcess(const OwnerProcess&) = delete;
  OwnerProcess& operator=(const OwnerProcess&) = delete;

  enum class Outcome {
    answered,  // the owner answered: see the byte
    noOwner,   // none could be started, or a new one ended without answering
    timedOut,  // the owner did not answer by the deadline, and has been ended
  };

  // Hands `message` to the owner, starting one first when there is none (or
  // the last one has ended since), and waits for its answer until the
  // deadline.
  Outcome tell(std::string_view message, char& answer, Clock::time_point deadline);

  // Lets go of the owner without ending it: it goes on by its own rules.
  void forget();

  // Whether this process has an owner that has not been seen to end.
  bool running() { return stillOurs(); }

 private:
  struct Running {
    int channel = -1;
    int pidfd = -1;      // -1 where the kernel has no pidfds
    pid_t starter = -1;  // the process that started it: a fork of ours has none
    // The channel's identity: a program that closes every descriptor (to
    // become a daemon, say) may have the number reused by a file of its own.
    dev_t device = 0;
    ino_t inode = 0;
  };

  bool start(Clock::time_point deadline);
  bool stillOurs();
  void end(Clock::time_point ownDeadline);

  Serve serve_;
  Running running_;
};

// The owner's side of the channel. Each message is received whole, or not at
// all (the channel closed, or the sender broke off in the middle). Receiving
// one sets the owner's own deadline for answering it; answering clears it.
bool receiveOwnerMessage(int channel, std::string& message);
void answerOwnerMessage(int channel, char answer);

}  // namespace cmdcode::platform
