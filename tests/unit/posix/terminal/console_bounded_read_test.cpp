// Line reads into arrays, into a pointer with its size and into strings,
// and the console's failure state after number reads, with a pipe put in
// place of standard input: no read writes past its destination, and a read
// that finds no number says so.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "cmdcode/console.hpp"

namespace {

using cmdcode::console;

// Standard input reads `text` and then its end, until the end of the scope.
class InputText {
 public:
  explicit InputText(const std::string& text) : saved_(::dup(STDIN_FILENO)) {
    int ends[2];
    if (::pipe(ends) != 0) {
      return;
    }
    // Small enough for the pipe: the write does not wait for a reader.
    if (::write(ends[1], text.data(), text.size()) != static_cast<ssize_t>(text.size())) {
      return;
    }
    ::close(ends[1]);
    ::dup2(ends[0], STDIN_FILENO);
    ::close(ends[0]);
  }
  ~InputText() {
    ::dup2(saved_, STDIN_FILENO);
    ::close(saved_);
  }
  InputText(const InputText&) = delete;
  InputText& operator=(const InputText&) = delete;

 private:
  int saved_;
};

class ConsoleRead : public ::testing::Test {
 protected:
  void SetUp() override { console.clear(); }
  void TearDown() override { console.clear(); }
};

// The overflow the bounded read prevents: AddressSanitizer stops a read that
// writes past this array.
TEST_F(ConsoleRead, ALongLineStaysWithinASmallArray) {
  char small[8];
  {
    InputText input(std::string(73, 'x') + "\n");
    console.read(small);
  }
  EXPECT_EQ(std::string(small), "xxxxxxx");
}

struct ArrayCase {
  const char* line;    // the input, line end included
  const char* stored;  // what the array of 8 holds
};

// An array between two guards, so that a write past it shows in every build.
struct Guarded {
  char before[8];
  char buffer[8];
  char after[8];
};

TEST_F(ConsoleRead, AnArrayHoldsTheLineAsFarAsItFits) {
  const ArrayCase cases[] = {
      {"\n", ""},
      {"abcde\n", "abcde"},        // N - 3 characters: the whole line
      {"abcdef\r\n", "abcdef\r"},  // N - 2: the CR of the line end stays
      {"abcdefg\n", "abcdefg"},    // N - 1: cut before the line end
      {"abcdefghijklmnopqrstuvwxyz\n", "abcdefg"},
  };
  for (const ArrayCase& c : cases) {
    Guarded guarded;
    std::memset(&guarded, '#', sizeof guarded);
    {
      InputText input(c.line);
      console.read(guarded.buffer);
    }
    EXPECT_EQ(std::string(guarded.buffer), c.stored) << c.line;
    EXPECT_EQ(std::string(guarded.before, 8), "########") << c.line;
    EXPECT_EQ(std::string(guarded.after, 8), "########") << c.line;
  }
}

// An array of 256 bytes or more reads as the bare pointer does: at most 255
// characters, whatever room is left.
TEST_F(ConsoleRead, ALargeArrayReadsAtMost255Characters) {
  char large[1024];
  std::memset(large, '#', sizeof large);
  {
    InputText input(std::string(600, 'y') + "\n");
    console.read(large);
  }
  EXPECT_EQ(std::string(large), std::string(255, 'y'));
  EXPECT_EQ(large[256], '#');
}

TEST_F(ConsoleRead, APointerWithItsSizeReadsWithinThatSize) {
  char area[8];
  std::memset(area, '#', sizeof area);
  {
    InputText input("abcdef\n");
    console.read(area, 4);
  }
  EXPECT_EQ(std::string(area), "abc");
  EXPECT_EQ(area[4], '#');

  // A size of 1 has room for the terminator alone and 0 for nothing: neither
  // takes a line, which stays for the next read.
  std::memset(area, '#', sizeof area);
  {
    InputText input("kept\n");
    console.read(area + 1, 0).read(area, 1);
    EXPECT_EQ(std::string(area, 2), std::string("\0#", 2));
    console.read(area);
  }
  EXPECT_EQ(std::string(area), "kept");
}

TEST_F(ConsoleRead, AStringTakesTheWholeLine) {
  std::string line = "what was there before";
  {
    InputText input(std::string(300, 'z') + "\r\nsecond\n");
    console.read(line);
    EXPECT_EQ(line, std::string(300, 'z'));
    console.read(line);
    EXPECT_EQ(line, "second");
    console.read(line);
  }
  EXPECT_EQ(line, "");
  EXPECT_TRUE(console.eof());
}

TEST_F(ConsoleRead, AStringLineIsCutAt16382Characters) {
  std::string line;
  {
    InputText input(std::string(16382, 'a') + "\n" + std::string(20000, 'b') + "\n");
    console.read(line);
    EXPECT_EQ(line, std::string(16382, 'a'));
    console.read(line);
  }
  EXPECT_EQ(line, std::string(16382, 'b'));
}

// fail(): whether a number read found a number, stored value aside.
struct NumberCase {
  const char* line;
  bool found;
};

TEST_F(ConsoleRead, ANumberReadThatFindsNoNumberFails) {
  const NumberCase cases[] = {
      {"42\n", true},   {"  -17xyz\n", true}, {"+8\n", true}, {"0\n", true},    {"\n", false},
      {"abc\n", false}, {"- 5\n", false},     {"+\n", false}, {"x42\n", false}, {"", false},
  };
  for (const NumberCase& c : cases) {
    int integer = 5;
    long wide = 5;
    {
      InputText input(std::string(c.line) + c.line);
      console.clear();
      console.read(integer);
      EXPECT_EQ(console.fail(), !c.found) << "int: " << c.line;
      console.clear();
      console.read(wide);
      EXPECT_EQ(console.fail(), !c.found) << "long: " << c.line;
      EXPECT_EQ(static_cast<bool>(console), c.found) << c.line;
    }
    if (!c.found) {
      EXPECT_EQ(integer, 0) << c.line;
      EXPECT_EQ(wide, 0) << c.line;
    }
  }
}

TEST_F(ConsoleRead, ARealReadThatFindsNoNumberFails) {
  const NumberCase cases[] = {
      {"3.5\n", true},    {".5\n", true},  {"5.\n", true}, {"1e\n", true},
      {"1e-400\n", true}, {"-0\n", true},  {".\n", false}, {"inf\n", false},
      {"nan\n", false},   {"e5\n", false}, {"\n", false},  {"-.e1\n", false},
  };
  for (const NumberCase& c : cases) {
    double value = 5.0;
    {
      InputText input(c.line);
      console.clear();
      console.read(value);
    }
    EXPECT_EQ(console.fail(), !c.found) << c.line;
    if (!c.found) {
      EXPECT_EQ(value, 0.0) << c.line;
    }
  }
}

// As with std::cin, the failure stays across later reads until clear(); the
// reads themselves go on working.
TEST_F(ConsoleRead, TheFailureStaysUntilClear) {
  int first = 5;
  int second = 5;
  {
    InputText input("none\n12\n");
    console.read(first).read(second);
  }
  EXPECT_EQ(second, 12);
  EXPECT_TRUE(console.fail());
  EXPECT_FALSE(console.eof());
  EXPECT_FALSE(console.bad());
  EXPECT_FALSE(console);
  console.clear();
  EXPECT_FALSE(console.fail());
  EXPECT_TRUE(console);
}

// A character or a line read finds what it reads whatever it is.
TEST_F(ConsoleRead, CharacterAndLineReadsDoNotFailOnText) {
  char character = '?';
  char line[16];
  {
    InputText input("abc\n\n");
    console.read(character).read(line);
  }
  EXPECT_EQ(character, 'a');
  EXPECT_FALSE(console.fail());
}

}  // namespace
