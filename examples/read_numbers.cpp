// A prompt that reads numbers, one a line, and sums them:
//
//   $ ./read_numbers
//   How many numbers? 3
//   Number 1: 2.5
//   Number 2: four
//   That is not a number; again.
//   Number 2: 4
//   Number 3: -1.25
//   The sum is 5.25, the mean 1.75
//
// Each read takes the number at the start of a line: blanks, a sign, digits
// with one '.', an exponent, up to the first character that is none of
// those ("12 apples" reads as 12). As with std::cin, the console then tests
// false when the read found no number (console.fail()) or met the end of the
// input (console.eof(): Ctrl+D at a terminal, the end of a pipe), and stays
// so until console.clear().
#include "cmdcode/cmdcode.hpp"

using namespace cmdcode;

int main() {
  int count = 0;
  if (!console.write("How many numbers? ").read(count) || count < 1) {
    console.write(newline).write("Nothing to sum.").write(newline);
    return 1;
  }

  double sum = 0;
  for (int i = 1; i <= count;) {
    double value = 0;
    if (console.write("Number ").write(i).write(": ").read(value)) {
      sum += value;
      ++i;
    } else if (console.eof() || console.bad()) {
      console.write(newline).write("The input ended before number ").write(i).write('.');
      console.write(newline);
      return 1;
    } else {
      // A line without a number: forget the failure and ask again.
      console.clear();
      console.write("That is not a number; again.").write(newline);
    }
  }
  console.write("The sum is ").write(sum).write(", the mean ").write(sum / count).write(newline);
  return 0;
}
