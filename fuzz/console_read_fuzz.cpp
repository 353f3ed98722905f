// The console's reads from a pipe: any bytes, sent through a real pipe in one
// piece and again in pieces of any size, read by any sequence of line,
// character, integer and real reads and of the line reader itself with any
// capacity. Each read delivers what the lines of the bytes call for, however
// the bytes arrived; no read writes past its buffer; the reads report the end
// of the input once the bytes are used up, and only then.
#include <sched.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "cmdcode/console.hpp"
#include "fuzz_check.hpp"
#include "platform/pipe_lines.hpp"
#include "platform/platform.hpp"
#include "text/number_scan.hpp"

using cmdcode::console;
using cmdcode::fuzz::require;

namespace {

enum class Kind { Line, Character, Integer, Long, Real, Reader };

struct Step {
  Kind kind;
  std::int32_t capacity;  // for the line reader
};

// The lines of the bytes as a console reads them: each delivers its
// characters and CR LF (a CR before the LF belongs to the line end), cut to
// the capacity; a last line without LF arrives as it is.
class Lines {
 public:
  explicit Lines(std::string_view bytes) : rest_(bytes) {}

  std::optional<std::string> next(std::size_t capacity) {
    if (rest_.empty()) {
      return std::nullopt;
    }
    std::string line;
    const std::size_t end = rest_.find('\n');
    if (end == std::string_view::npos) {
      line = rest_;
      rest_ = {};
    } else {
      line = rest_.substr(0, end);
      rest_.remove_prefix(end + 1);
      if (!line.empty() && line.back() == '\r') {
        line.pop_back();
      }
      line += "\r\n";
    }
    return line.substr(0, capacity);
  }

 private:
  std::string_view rest_;
};

std::int32_t readStandardInput(cmdcode::platform::Handle input, char* data, std::int32_t capacity) {
  ssize_t got;
  do {
    got = ::read(static_cast<int>(input), data, static_cast<std::size_t>(capacity));
  } while (got < 0 && errno == EINTR);
  return got > 0 ? static_cast<std::int32_t>(got) : 0;
}

// One step on standard input, checked against the lines. True while the
// input has not ended.
bool readAndCheck(const Step& step, Lines& lines) {
  constexpr std::size_t kLineBuffer = 256;
  constexpr std::size_t kNumberCapacity = 20;
  if (step.kind == Kind::Reader) {
    std::vector<char> buffer(static_cast<std::size_t>(step.capacity));
    const std::int32_t count = cmdcode::platform::readPipeLine(STDIN_FILENO, buffer.data(),
                                                               step.capacity, readStandardInput);
    const auto expected = lines.next(static_cast<std::size_t>(step.capacity));
    if (!expected) {
      require(count == cmdcode::platform::kEndOfInput);
      return false;
    }
    require(std::string_view(buffer.data(), static_cast<std::size_t>(count)) == *expected);
    return true;
  }

  std::optional<std::string> delivered;
  // A number read that finds no number fails the console as std::cin does.
  bool foundNumber = true;
  if (step.kind == Kind::Line) {
    // Exactly the 256 bytes a line read may fill.
    std::vector<char> buffer(kLineBuffer, '#');
    console.read(buffer.data());
    delivered = lines.next(kLineBuffer - 1);
    // The characters delivered, and the terminator in place of a CR LF that
    // ends them, or after them.
    std::string expected = delivered.value_or("");
    const std::size_t length = expected.size() - (expected.ends_with("\r\n") ? 2 : 0);
    expected.resize(kLineBuffer, '#');
    expected[length] = '\0';
    require(std::string_view(buffer.data(), buffer.size()) == expected);
  } else if (step.kind == Kind::Character) {
    char character = '#';
    console.read(character);
    delivered = lines.next(1);
    require(character == (delivered ? (*delivered)[0] : '#'));
  } else {
    // A number is scanned from the characters a read of 20 delivers.
    delivered = lines.next(kNumberCapacity);
    const std::string chars = delivered.value_or("");
    const auto count = static_cast<int>(chars.size());
    const std::int64_t integer = cmdcode::detail::scanInteger(chars.data(), count);
    foundNumber = step.kind == Kind::Real ? cmdcode::detail::startsWithReal(chars.data(), count)
                                          : cmdcode::detail::startsWithInteger(chars.data(), count);
    if (step.kind == Kind::Integer) {
      int value = 7;
      console.read(value);
      require(value == static_cast<int>(static_cast<std::uint32_t>(integer)));
    } else if (step.kind == Kind::Long) {
      long value = 7;
      console.read(value);
      require(value == static_cast<long>(static_cast<unsigned long>(integer)));
    } else {
      double value = 7.0;
      console.read(value);
      require(std::bit_cast<std::uint64_t>(value) ==
              std::bit_cast<std::uint64_t>(cmdcode::detail::scanReal(chars.data(), count)));
    }
  }
  require(static_cast<bool>(console) == (delivered.has_value() && foundNumber));
  if (delivered) {
    // The failure stays until cleared; the next read starts without it.
    console.clear();
  }
  return delivered.has_value();
}

// Reads the whole input with the steps, in turn, until it ends.
void readAll(const std::vector<Step>& steps, std::string_view bytes) {
  Lines lines(bytes);
  // A number read at the end of the last run left the console failed.
  console.clear();
  // Each read takes at least one byte or reports the end.
  for (std::size_t done = 0;; ++done) {
    require(done <= bytes.size());
    const bool more = readAndCheck(steps[done % steps.size()], lines);
    if (!more) {
      require(!lines.next(1));
      return;
    }
  }
}

struct Pipe {
  Pipe() { require(::pipe(fds) == 0); }
  ~Pipe() {
    for (int fd : fds) {
      if (fd >= 0) {
        ::close(fd);
      }
    }
  }
  void closeWriteEnd() {
    ::close(fds[1]);
    fds[1] = -1;
  }
  int fds[2];
};

void writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t wrote = ::write(fd, bytes.data(), bytes.size());
    if (wrote < 0 && errno == EINTR) {
      continue;
    }
    require(wrote > 0);
    bytes.remove_prefix(static_cast<std::size_t>(wrote));
  }
}

// Every byte is in the pipe, and the pipe closed, before the first read.
void readInOnePiece(const std::vector<Step>& steps, std::string_view bytes) {
  Pipe pipe;
  writeAll(pipe.fds[1], bytes);
  pipe.closeWriteEnd();
  require(::dup2(pipe.fds[0], STDIN_FILENO) == STDIN_FILENO);
  readAll(steps, bytes);
}

// The next piece goes into the pipe only once the reader has taken all of
// the last one, so every read sees at most one piece.
void readInPieces(const std::vector<Step>& steps, std::string_view bytes,
                  const std::vector<std::size_t>& pieces) {
  Pipe pipe;
  require(::dup2(pipe.fds[0], STDIN_FILENO) == STDIN_FILENO);
  std::thread writer([&] {
    std::string_view rest = bytes;
    for (std::size_t i = 0; !rest.empty(); ++i) {
      const std::size_t piece = std::min(rest.size(), pieces[i % pieces.size()]);
      writeAll(pipe.fds[1], rest.substr(0, piece));
      rest.remove_prefix(piece);
      int waiting = 1;
      while (::ioctl(pipe.fds[0], FIONREAD, &waiting) == 0 && waiting > 0) {
        sched_yield();
      }
    }
    pipe.closeWriteEnd();
  });
  readAll(steps, bytes);
  writer.join();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Input: step count, the steps, piece count, the pieces, then the bytes.
  // Pipes hold 64 KiB, so the one-piece write does not wait for a reader.
  if (size < 2 || size > 32768) {
    return 0;
  }
  std::size_t at = 0;
  const std::size_t stepCount = data[at++] % 8 + 1;
  std::vector<Step> steps;
  for (std::size_t i = 0; i < stepCount && at < size; ++i) {
    const std::uint8_t byte = data[at++];
    steps.push_back({static_cast<Kind>(byte % 6), 1 + (byte / 6) * 7});
  }
  if (at >= size || steps.empty()) {
    return 0;
  }
  const std::size_t pieceCount = data[at++] % 8 + 1;
  std::vector<std::size_t> pieces;
  for (std::size_t i = 0; i < pieceCount && at < size; ++i) {
    // Mostly a few bytes; now and then more than the reader takes at once.
    const std::uint8_t byte = data[at++];
    pieces.push_back(byte < 0xF0 ? byte % 17 + 1 : 4000 + (byte - 0xF0) * 40);
  }
  if (pieces.empty()) {
    return 0;
  }
  const std::string_view bytes(reinterpret_cast<const char*>(data) + at, size - at);

  readInOnePiece(steps, bytes);
  readInPieces(steps, bytes, pieces);
  return 0;
}
