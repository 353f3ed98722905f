// tmux as the way to the user's clipboard from inside it. Unless its
// set-clipboard option is `on`, tmux drops the OSC 52 sequences that
// programs send (3.3 defaults to `external`); `tmux load-buffer -w` still
// puts a text in tmux's paste buffer and sends it on to the terminal tmux
// runs in, under every setting. Internal to the library.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/posix/clipboard/backend.hpp"

namespace cmdcode::platform::tmux {

// What set-clipboard is for the server of TMUX.
enum class Setting {
  on,       // OSC 52 goes through
  notOn,    // external or off: OSC 52 is dropped
  unknown,  // no tmux program, or it did not say
};

struct Look {
  std::string program;  // tmux's full path, "" when not on PATH
  Setting setting = Setting::unknown;
};

// Asked of the tmux server once a process for each value of TMUX (`server`):
// a program run costs more than a publication.
Look lookAtTmux(std::string_view server);

// Puts each text written in tmux's paste buffer and on the terminal's
// clipboard through tmux, with `program` (tmux's full path). It has no text
// to give, and clearing it does nothing.
std::unique_ptr<ClipboardBackend> makeTmuxBuffer(std::string program);

}  // namespace cmdcode::platform::tmux
