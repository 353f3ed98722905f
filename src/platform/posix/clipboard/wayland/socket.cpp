/*
 * Builds the socket path from a Wayland display name and connects to it as a non-blocking Unix
 * stream socket, so a compositor that does not accept at once makes the call fail rather than
 * wait. Once connected, the descriptor is made blocking again before it is handed over.
 */
#include "platform/posix/clipboard/wayland/socket.hpp"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/un.h>

#include <cstring>
#include <string>

#include "platform/posix/environment.hpp"
#include "platform/posix/system_calls.hpp"

namespace cmdcode::platform {

int connectWaylandSocket(std::string_view display) {
  std::string path(display);
  if (!display.starts_with('/')) {
    const std::string_view runtime = environmentValue("XDG_RUNTIME_DIR");
    // With no runtime directory, or an empty display name, there is no path to try, and the call
    // fails as a missing socket would.
    if (runtime.empty() || display.empty()) {
      errno = ENOENT;
      return -1;
    }
    path = std::string(runtime) + "/" + path;
  }
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // sun_path must also hold the terminating NUL, so a path exactly as long as sun_path is refused.
  if (path.size() >= sizeof address.sun_path) {
    errno = ENAMETOOLONG;
    return -1;
  }
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  Descriptor socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
  if (!socket.valid()) {
    return -1;
  }
  const int connected = retryOnInterrupt([&] {
    return ::connect(socket.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address);
  });
  if (connected != 0) {
    // errno is saved because closing the socket in reset() may change it.
    const int why = errno;
    socket.reset();
    errno = why;
    return -1;
  }
  // libwayland sends and receives with MSG_DONTWAIT itself.
  const int flags = ::fcntl(socket.get(), F_GETFL);
  ::fcntl(socket.get(), F_SETFL, flags & ~O_NONBLOCK);
  return socket.release();
}

}  // namespace cmdcode::platform
