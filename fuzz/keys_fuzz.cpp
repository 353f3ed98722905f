// The key decoder over any bytes a terminal might send, with pauses anywhere:
// every call returns, each key takes at least one byte or reports the end,
// an extended key's second code comes once, and text without escapes or
// multi-byte characters comes back byte for byte.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "editing/key_decoder.hpp"
#include "fuzz_check.hpp"

using cmdcode::fuzz::require;
using cmdcode::keys::ByteSource;
using cmdcode::keys::KeyDecoder;
using cmdcode::keys::kNoKey;

namespace {

// A pause in the input: a read with a time limit gives nothing, a read
// without one waits past it.
constexpr int kPause = 0x100;

// The input as the terminal would send it: 0xFE 0x00 is a pause, 0xFE and
// any other byte is that byte.
std::vector<int> eventsOf(const std::uint8_t* data, std::size_t size) {
  std::vector<int> events;
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == 0xFE && i + 1 < size) {
      ++i;
      events.push_back(data[i] == 0 ? kPause : data[i]);
    } else {
      events.push_back(data[i]);
    }
  }
  return events;
}

class Events final : public ByteSource {
 public:
  explicit Events(const std::vector<int>& events) : events_(events) {}

  int next(int timeoutMs) override {
    ++reads_;
    while (at_ < events_.size()) {
      const int event = events_[at_++];
      if (event != kPause) {
        return event;
      }
      if (timeoutMs >= 0) {
        return kNoKey;
      }
    }
    return kNoKey;
  }

  std::size_t consumed() const { return at_; }
  std::size_t reads() const { return reads_; }

 private:
  const std::vector<int>& events_;
  std::size_t at_ = 0;
  std::size_t reads_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 4096) {
    return 0;
  }
  const std::vector<int> events = eventsOf(data, size);
  bool plainText = true;
  std::vector<int> bytes;
  for (int event : events) {
    if (event == kPause) {
      continue;
    }
    bytes.push_back(event);
    plainText = plainText && event != 0x1B && event < 0xC0;
  }

  KeyDecoder decoder;
  Events source(events);
  std::vector<int> keys;
  // Every key takes a byte, so there are no more keys than bytes, and the
  // end comes right after the last of them.
  for (std::size_t calls = 0;; ++calls) {
    require(calls <= events.size());
    const int key = decoder.decode(source);
    require(key >= kNoKey && key <= 0xFF);
    if (key == kNoKey) {
      require(source.consumed() == events.size());
      break;
    }
    keys.push_back(key);
    const int code = decoder.takePendingCode();
    if (code != kNoKey) {
      require(key == 0x00 || key == 0xE0);
      require(code >= 0 && code <= 0xFF);
      require(decoder.takePendingCode() == kNoKey);
    }
  }
  // Reads stop at the end: one read past it for the call that reports it,
  // and at most a few more inside the sequence it cut short.
  require(source.reads() <= events.size() + 4);
  if (plainText) {
    require(keys == bytes);
  }
  return 0;
}
