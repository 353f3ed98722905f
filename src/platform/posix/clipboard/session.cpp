// What the clipboard's choice sees of the session: cheap looks only, made
// anew for each operation, since the environment may change between them.
#include <fcntl.h>

#include <cerrno>

#include "platform/posix/clipboard/choice.hpp"
#include "platform/posix/clipboard/tmux/tmux.hpp"
#include "platform/posix/clipboard/wayland/selection.hpp"
#include "platform/posix/clipboard/wayland/socket.hpp"
#include "platform/posix/environment.hpp"
#include "platform/posix/process.hpp"
#include "platform/posix/system_calls.hpp"

namespace cmdcode::platform {
namespace {

// Whether a compositor listens on the socket that WAYLAND_DISPLAY names. A
// socket file left behind by a compositor that has ended refuses the
// connection; a full backlog still means somebody listens.
bool waylandAnswers(std::string_view display) {
  const Descriptor socket(connectWaylandSocket(display));
  return socket.valid() || errno == EAGAIN;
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
  if (session.tmux && wantsTerminal(session)) {
    using Seen = ClipboardSession::TmuxClipboard;
    const tmux::Look look = tmux::lookAtTmux(environmentValue("TMUX"));
    session.tmuxProgram = look.program;
    session.tmuxClipboard = look.setting == tmux::Setting::on      ? Seen::on
                            : look.setting == tmux::Setting::notOn ? Seen::notOn
                                                                   : Seen::unknown;
  }
  for (const BackendRow& row : clipboardBackends()) {
    session.setBuilt(row.name, row.built());
  }
  // The compositor is asked what it offers only when its answer can change
  // the choice: not when CMDCODE_CLIPBOARD asks for another clipboard.
  const BackendRow* asked = forcedBackend(session.forced);
  const bool waylandForced = asked != nullptr && asked->name == BackendName::wayland;
  const bool waylandWanted = asked == nullptr || waylandForced;
  const bool waylandBuilt = session.isBuilt(BackendName::wayland);
  if (!session.waylandDisplay.empty()) {
    // A compositor this process has spoken to already is not asked again:
    // a connection costs it more than a publication. Should it have gone
    // since, the publication fails and says so.
    session.waylandAnswers =
        (waylandBuilt && waylandWanted && wayland::dataControlKnown(session.waylandDisplay)) ||
        waylandAnswers(session.waylandDisplay);
  }
  if (session.waylandAnswers && waylandBuilt && waylandWanted) {
    using Seen = ClipboardSession::DataControl;
    switch (wayland::dataControl(session.waylandDisplay)) {
      case wayland::DataControl::offered:
        session.dataControl = Seen::offered;
        break;
      case wayland::DataControl::notOffered:
        session.dataControl = Seen::notOffered;
        break;
      case wayland::DataControl::noAnswer:
        session.dataControl = Seen::noAnswer;
        break;
    }
  }
  // wl-clipboard's programs, looked for on PATH only when the library's own
  // client may not reach the compositor: that costs a look at every folder
  // of PATH in every operation.
  const bool nativeReaches =
      waylandBuilt && session.dataControl == ClipboardSession::DataControl::offered;
  if ((!session.waylandDisplay.empty() || waylandForced) && !nativeReaches) {
    session.wlCopy = findProgram("wl-copy");
    session.wlPaste = findProgram("wl-paste");
  }
  return session;
}

}  // namespace cmdcode::platform
