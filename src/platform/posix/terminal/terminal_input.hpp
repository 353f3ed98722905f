// A terminal's bytes for the line editor's key decoder, read in blocks: a
// paste of a megabyte costs a few dozen reads, not three system calls a
// byte. Bytes read past what the decoder has taken are held, and so are
// those that arrive while the terminal is asked where its cursor is; what
// is still unread when a line is accepted can be taken out and handed to
// the next read. Internal to the library.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "editing/key_decoder.hpp"

namespace cmdcode::platform::tty {

class TerminalInput final : public keys::ByteSource {
 public:
  // `held`: bytes to give before any the terminal sends.
  TerminalInput(int fd, std::string held) : fd_(fd), held_(std::move(held)) {}

  int next(int timeoutMs) override;

  // True while bytes are held, so that the next byte needs no wait.
  bool holding() const { return at_ < held_.size(); }

  // True when a byte can be had at once: held, or ready at the terminal.
  bool ready() const;

  // Asks the terminal where its cursor is (DSR 6) and waits for the report,
  // CSI row ; column R, for at most `waitMs` and kReportSearchLimit bytes;
  // every other byte that comes meanwhile is kept. The column from 0, or -1
  // when no report came.
  int cursorColumn(int output, int waitMs);

  // The bytes not read yet, held or ready at the terminal now, taken out.
  // With `untilMarker`, bytes go on being read until it has come, while
  // they keep arriving within `gapMs` of each other, up to kKeptLimit.
  std::string takeUnread(std::string_view untilMarker, int gapMs);

  // Past this many bytes after the question, the report is not looked for.
  static constexpr std::size_t kReportSearchLimit = std::size_t{1} << 20;
  // The most that is read on to find the end of an unfinished paste.
  static constexpr std::size_t kKeptLimit = std::size_t{64} << 20;

 private:
  // One read of what has come, appended to the held bytes, after waiting
  // for it at most `timeoutMs` (no limit when negative). False when nothing
  // came: the time passed, the terminal has gone, or it could not be read.
  bool readMore(int timeoutMs);

  int fd_;
  std::string held_;
  std::size_t at_ = 0;  // held_ before this has been given out
};

}  // namespace cmdcode::platform::tty
