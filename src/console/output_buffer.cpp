#include "console/output_buffer.hpp"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "platform/platform.hpp"

namespace cmdcode::detail {
namespace {

// The platform takes a signed 32-bit count; a longer text goes in several
// pieces.
bool handOver(platform::Handle output, const char* bytes, std::size_t count) {
  constexpr std::size_t kLargestPiece = INT32_MAX;
  bool handed = true;
  while (count > 0) {
    const std::size_t piece = std::min(count, kLargestPiece);
    handed = platform::writeAll(output, bytes, static_cast<std::int32_t>(piece)) && handed;
    bytes += piece;
    count -= piece;
  }
  return handed;
}

}  // namespace

bool OutputBuffer::add(platform::Handle output, const char* bytes, std::size_t count) noexcept {
  if (count <= kCapacity - size_) {
    std::memcpy(bytes_ + size_, bytes, count);
    size_ += count;
    return true;
  }
  // The room left is filled first: every system call then carries a full
  // buffer, and a text of many buffers goes out in one call.
  const std::size_t head = kCapacity - size_;
  std::memcpy(bytes_ + size_, bytes, head);
  size_ = kCapacity;
  bool handed = drain(output);
  bytes += head;
  count -= head;
  if (count >= kCapacity) {
    handed = handOver(output, bytes, count) && handed;
  } else {
    std::memcpy(bytes_, bytes, count);
    size_ = count;
  }
  return handed;
}

bool OutputBuffer::drain(platform::Handle output) noexcept {
  const std::size_t size = size_;
  size_ = 0;
  return size == 0 || handOver(output, bytes_, size);
}

}  // namespace cmdcode::detail
