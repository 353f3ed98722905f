#include "index_table.hpp"

#include <utility>

namespace cmdcode::vocab {

std::size_t IndexTable::firstSlot(std::uint32_t key) const {
  // Codes of short words are packed characters, far from uniform: a
  // multiplicative hash spreads them, and its high bits pick the slot.
  const std::uint64_t mixed = key * 0x9E3779B97F4A7C15ull;
  return static_cast<std::size_t>(mixed >> 32) & (slots_.size() - 1);
}

void IndexTable::place(Slot slot) {
  const std::size_t mask = slots_.size() - 1;
  std::size_t at = firstSlot(slot.key);
  while (slots_[at].index != kNone) at = (at + 1) & mask;
  slots_[at] = slot;
}

void IndexTable::insert(std::uint32_t key, std::uint32_t index) {
  // At most half full, so that probes stay short and a free slot exists.
  if (2 * (used_ + 1) > slots_.size()) grow();
  place({key, index});
  ++used_;
}

void IndexTable::grow() {
  const std::vector<Slot> previous = std::move(slots_);
  slots_.assign(previous.empty() ? 64 : 2 * previous.size(), Slot{0, kNone});
  for (const Slot& slot : previous) {
    if (slot.index != kNone) place(slot);
  }
}

}  // namespace cmdcode::vocab
