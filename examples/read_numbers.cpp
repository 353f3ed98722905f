// A prompt that reads numbers, one a line, and sums them:
//
//   $ ./read_numbers
//   How many numbers? 3
//   Number 1: 2.5
//   Number 2: 4
//   Number 3: -1.25
//   The sum is 5.25, the mean 1.75
//
// Each read takes the number at the start of a line of at most 20
// characters: blanks, a sign, digits with one '.', an exponent. It stops at
// the first character that is none of those, so "12 apples" reads as 12 and
// a line without a number as 0. At the end of the input (Ctrl+D at a
// terminal, the end of a pipe) a read delivers nothing and console.eof() is
// true.
#include "cmdcode/cmdcode.hpp"

using namespace cmdcode;

int main() {
  int count = 0;
  console.write("How many numbers? ").read(count);
  if (!console || count < 1) {
    console.write(newline).write("Nothing to sum.").write(newline);
    return 1;
  }

  double sum = 0;
  for (int i = 1; i <= count; ++i) {
    double value = 0;
    console.write("Number ").write(i).write(": ").read(value);
    if (console.eof()) {
      console.write(newline).write("The input ended before number ").write(i).write('.');
      console.write(newline);
      return 1;
    }
    sum += value;
  }
  console.write("The sum is ").write(sum).write(", the mean ").write(sum / count).write(newline);
  return 0;
}
