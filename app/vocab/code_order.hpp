#pragma once

#include <cstdint>
#include <vector>

namespace cmdcode::vocab {

// The word indexes 0 .. codes.size() - 1 ordered by their codes, and by
// index among equal codes, so that the words of one code stand together,
// first the first of them: a radix sort, in time linear in the words and
// with no memory beyond the two arrays. `order` is the result, `scratch`
// the room the sort works in (left in an unspecified state).
void orderByCode(const std::vector<std::int32_t>& codes, std::vector<std::uint32_t>& order,
                 std::vector<std::uint32_t>& scratch);

}  // namespace cmdcode::vocab
