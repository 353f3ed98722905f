// A text to the system clipboard and back:
//
//   $ ./clipboard_round_trip "some text"
//   clipboard: the X11 clipboard of display :0
//   set:  some text
//   got:  some text
//   after clearing: no text
//
// Every clipboard call may fail (another program holds the clipboard, no
// display answers), and says so by its result; clipboardFailure() then tells
// a person why.
#include <string>

#include "cmdcode/cmdcode.hpp"

using namespace cmdcode;

namespace {

int failed(const char* what) {
  console.write(what).write(" failed: ").write(clipboardFailure()).write(newline);
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  const char* text = argc > 1 ? argv[1] : "Hello from cmdcode";

  // Which clipboard the calls reach in this session: the desktop's own, or
  // a store that only programs of this library read.
  const ClipboardReach reach = clipboardReach();
  console.write("clipboard: ").write(reach.description).write(newline);

  if (!clipboardSetText(text, textLength(text))) {
    return failed("setting the text");
  }
  console.write("set:  ").write(text).write(newline);

  std::string back;
  if (!clipboardGetText(back)) {
    return failed("reading the text");
  }
  console.write("got:  ").write(back).write(newline);
  if (back != text) {
    console.write("the text changed on the way").write(newline);
    return 1;
  }

  // Clearing leaves no text at all, which a read reports as a failure.
  if (!clipboardClear()) {
    return failed("clearing");
  }
  console.write("after clearing: ").write(clipboardGetText(back) ? "a text" : "no text");
  console.write(newline);
  return 0;
}
