// Systems without large pages on request: the advice is dropped.
#include "large_pages.hpp"

namespace cmdcode::vocab {

void adviseLargePages(const void*, std::size_t) {}

}  // namespace cmdcode::vocab
