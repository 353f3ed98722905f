#include "platform/pipe_lines.hpp"

#include <string>

#include "platform/platform.hpp"

namespace cmdcode::platform {
namespace {

// Bytes read past the end of the line last delivered. The process reads one
// standard input, so one buffer serves it.
class ReadAhead {
 public:
  static constexpr int kEnd = -1;
  static constexpr int kFailed = -2;

  // Next byte of the input, kEnd at its end, or kFailed.
  int next(Handle input, ReadBytes read) {
    if (begin_ == end_) {
      const std::int32_t got = read(input, data_, sizeof data_);
      begin_ = 0;
      end_ = got > 0 ? got : 0;
      if (got <= 0) {
        return got == 0 ? kEnd : kFailed;
      }
    }
    return static_cast<unsigned char>(data_[begin_++]);
  }

  bool empty() const { return begin_ == end_; }

  std::string take() {
    std::string rest(data_ + begin_, data_ + end_);
    begin_ = end_ = 0;
    return rest;
  }

 private:
  char data_[4096];
  std::int32_t begin_ = 0;
  std::int32_t end_ = 0;
};

ReadAhead readAhead;

}  // namespace

std::int32_t readPipeLine(Handle input, char* buffer, std::int32_t capacity, ReadBytes read) {
  int byte = readAhead.next(input, read);
  if (byte < 0) {
    return byte == ReadAhead::kEnd ? kEndOfInput : kReadFailed;
  }
  std::int32_t count = 0;
  const auto keep = [&](char character) {
    if (count < capacity) {
      buffer[count++] = character;
    }
  };
  bool pendingCarriageReturn = false;
  for (; byte >= 0 && byte != '\n'; byte = readAhead.next(input, read)) {
    if (pendingCarriageReturn) {
      keep('\r');
    }
    pendingCarriageReturn = byte == '\r';
    if (!pendingCarriageReturn) {
      keep(static_cast<char>(byte));
    }
  }
  if (byte < 0) {
    if (pendingCarriageReturn) {
      keep('\r');
    }
    return count;
  }
  keep('\r');
  keep('\n');
  return count;
}

bool hasReadAhead() { return !readAhead.empty(); }

std::string takeReadAhead() { return readAhead.take(); }

}  // namespace cmdcode::platform
