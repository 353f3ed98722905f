// A program outside the cmdcode tree, written as its users write one: it
// reaches the library through the installed or fetched headers alone.
#include <cmdcode/cmdcode.hpp>
#include <cstdint>
#include <cstring>

using namespace cmdcode;

namespace {

static_assert("quit"_code == 1953068401);

const char* meaning(std::int32_t code) {
  switch (code) {
    case "quit"_code:
      return "quit";
    case commandCode("help"):
      return "help";
    default:
      return "other";
  }
}

}  // namespace

int main() {
  char word[] = "HELP me";
  const std::int32_t code = commandCode(word);
  char digest[33];
  md5Hex("abc", digest);
  console.write("cmdcode ").write(versionString()).write(newline);
  console.write(word).write(" ").write(code).write(" ").write(meaning(code)).write(newline);
  console.write("md5 ").write(digest).write(newline);
  console.write(2.0 / 3.0).write(newline);
  // The library linked in is the one whose headers were compiled.
  return std::strcmp(versionString(), CMDCODE_VERSION_STRING) == 0 ? 0 : 1;
}
