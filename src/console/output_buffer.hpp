// The console's output, gathered: bytes wait here and go to the platform in
// pieces of up to kCapacity, so that writing to a file or a pipe costs one
// system call per kCapacity bytes rather than one per write. Internal to the
// library.
#pragma once

#include <cstddef>

#include "cmdcode/detail/handle.hpp"

namespace cmdcode::detail {

class OutputBuffer {
 public:
  static constexpr std::size_t kCapacity = std::size_t{64} * 1024;

  // Keeps `count` bytes after those kept before. What no longer fits is
  // handed to `output` in full pieces of kCapacity, so the bytes keep their
  // order. False when a hand-over failed; its bytes are lost.
  bool add(platform::Handle output, const char* bytes, std::size_t count) noexcept;

  // Hands every byte kept to `output` and keeps none, whatever the output
  // did with them. False when it refused some.
  bool drain(platform::Handle output) noexcept;

  bool empty() const noexcept { return size_ == 0; }

 private:
  char bytes_[kCapacity]{};
  std::size_t size_ = 0;
};

}  // namespace cmdcode::detail
