// What the clipboard's choice sees of the session: cheap looks only, made
// anew for each operation, since the environment may change between them.
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/un.h>

#include <cstring>

#include "platform/posix/chores.hpp"
#include "platform/posix/clipboard_choice.hpp"
#include "platform/posix/process.hpp"
#include "platform/posix/x11_clipboard.hpp"

namespace cmdcode::platform {
namespace {

// Whether a compositor listens on the socket that WAYLAND_DISPLAY names: a
// name relative to XDG_RUNTIME_DIR, or a full path. A socket file left
// behind by a compositor that has ended refuses the connection.
bool waylandAnswers(std::string_view display) {
  std::string path(display);
  if (!display.starts_with('/')) {
    const std::string_view runtime = environmentValue("XDG_RUNTIME_DIR");
    if (runtime.empty()) {
      return false;
    }
    path = std::string(runtime) + "/" + path;
  }
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (path.size() >= sizeof address.sun_path) {
    return false;
  }
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  const Descriptor socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
  if (!socket.valid()) {
    return false;
  }
  const int connected = retryOnInterrupt([&] {
    return ::connect(socket.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address);
  });
  // A full backlog still means somebody listens.
  return connected == 0 || errno == EAGAIN || errno == EINPROGRESS;
}

}  // namespace

ClipboardSession lookAtSession() {
  ClipboardSession session;
  session.forced = environmentValue("CMDCODE_CLIPBOARD");
  session.terminalSetting = environmentValue("CMDCODE_OSC52");
  session.display = environmentValue("DISPLAY");
  session.waylandDisplay = environmentValue("WAYLAND_DISPLAY");
  session.remote = isSet("SSH_TTY") || isSet("SSH_CONNECTION");
  session.tmux = isSet("TMUX");
  // Opening /dev/tty is a system call in every operation: made only when
  // the answer can change the choice.
  session.terminal = wantsTerminal(session) && openControllingTerminal(O_WRONLY).valid();
  session.x11Built = x11::available();
  if (!session.waylandDisplay.empty() || session.forced == "wayland") {
    session.wlCopy = findProgram("wl-copy");
    session.wlPaste = findProgram("wl-paste");
  }
  if (!session.waylandDisplay.empty() && !session.wlCopy.empty()) {
    session.waylandAnswers = waylandAnswers(session.waylandDisplay);
  }
  return session;
}

}  // namespace cmdcode::platform
