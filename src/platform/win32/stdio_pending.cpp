// The Windows C runtimes do not tell what stdout holds without flushing it:
// the console then keeps its own order and flushes stdio after itself at
// each read.
#include "platform/platform.hpp"

namespace cmdcode::platform {

bool stdioHasPending() { return false; }

}  // namespace cmdcode::platform
