#include "code_order.hpp"

#include <array>
#include <cstddef>

#include "large_pages.hpp"

namespace cmdcode::vocab {

void orderByCode(const std::vector<std::int32_t>& codes, std::vector<std::uint32_t>& order,
                 std::vector<std::uint32_t>& scratch) {
  const std::size_t count = codes.size();
  // Room first, advised before it is filled.
  order.reserve(count);
  scratch.reserve(count);
  adviseLargePages(order.data(), order.capacity() * sizeof(std::uint32_t));
  adviseLargePages(scratch.data(), scratch.capacity() * sizeof(std::uint32_t));
  order.resize(count);
  scratch.resize(count);
  for (std::size_t i = 0; i < count; ++i) {
    order[i] = static_cast<std::uint32_t>(i);
  }

  // Four stable passes of a byte each, lowest first; an even number, so
  // that the result ends where it began. Only equal codes need to stand
  // together, so the sign needs no care.
  for (unsigned shift = 0; shift < 32; shift += 8) {
    std::array<std::uint32_t, 256> counts{};
    for (const std::int32_t code : codes) {
      ++counts[(static_cast<std::uint32_t>(code) >> shift) & 0xFF];
    }
    std::uint32_t sum = 0;
    for (std::uint32_t& slot : counts) {
      const std::uint32_t here = slot;
      slot = sum;
      sum += here;
    }
    for (const std::uint32_t word : order) {
      scratch[counts[(static_cast<std::uint32_t>(codes[word]) >> shift) & 0xFF]++] = word;
    }
    order.swap(scratch);
  }
}

}  // namespace cmdcode::vocab
