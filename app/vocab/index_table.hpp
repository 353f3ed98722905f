#pragma once

#include <cstdint>
#include <vector>

namespace cmdcode::vocab {

// A map from a 32-bit key to the index of the first word that has it, for
// keys that several words may share (a code; the hash of a text): open
// addressing over one flat array of eight-byte slots, so that a million words
// cost a few megabytes and no allocation per word.
class IndexTable {
 public:
  static constexpr std::uint32_t kNone = UINT32_MAX;

  // The first index stored under `key` for which `same(index)` holds, or
  // kNone. Every probe is a slot of that key or ends the search.
  template <class Same>
  std::uint32_t find(std::uint32_t key, Same same) const {
    if (slots_.empty()) return kNone;
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t slot = firstSlot(key);; slot = (slot + 1) & mask) {
      const Slot& s = slots_[slot];
      if (s.index == kNone) return kNone;
      if (s.key == key && same(s.index)) return s.index;
    }
  }

  std::uint32_t find(std::uint32_t key) const {
    return find(key, [](std::uint32_t) { return true; });
  }

  void insert(std::uint32_t key, std::uint32_t index);

 private:
  struct Slot {
    std::uint32_t key;
    std::uint32_t index;  // kNone when the slot is free
  };

  std::size_t firstSlot(std::uint32_t key) const;
  void place(Slot slot);
  void grow();

  std::vector<Slot> slots_;
  std::size_t used_ = 0;
};

}  // namespace cmdcode::vocab
