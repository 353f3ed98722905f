// Static objects of a user's translation unit that write to the console
// while the program starts and ends, outside main. Linked ahead of a static
// cmdcode, this unit is initialised before the library's own.
#include <cmdcode/console.hpp>

namespace {

struct EarlyWriter {
  EarlyWriter() { cmdcode::console.write("written before main").write(cmdcode::newline); }
  ~EarlyWriter() { cmdcode::console.write("written after main").write(cmdcode::newline); }
};

const EarlyWriter earlyWriter;

}  // namespace
