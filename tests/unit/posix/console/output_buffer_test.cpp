// The console's output buffer against a file: bytes wait until a buffer is
// full, then go out in full pieces, in order; a text of many buffers goes
// out whole.
#include "console/output_buffer.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace {

using cmdcode::detail::OutputBuffer;
constexpr std::size_t kFull = OutputBuffer::kCapacity;

class OutputBufferToFile : public ::testing::Test {
 protected:
  void SetUp() override {
    file_ = std::tmpfile();
    ASSERT_NE(file_, nullptr);
  }
  void TearDown() override { std::fclose(file_); }

  cmdcode::platform::Handle output() const { return ::fileno(file_); }

  std::size_t size() const {
    struct stat status {};
    ::fstat(::fileno(file_), &status);
    return static_cast<std::size_t>(status.st_size);
  }

  std::string contents() const {
    std::string bytes(size(), '\0');
    EXPECT_EQ(::pread(::fileno(file_), bytes.data(), bytes.size(), 0),
              static_cast<ssize_t>(bytes.size()));
    return bytes;
  }

 private:
  std::FILE* file_ = nullptr;
};

// Bytes numbered so that a piece out of place or repeated shows.
std::string numbered(std::size_t count, char first) {
  std::string bytes(count, '\0');
  for (std::size_t i = 0; i < count; ++i) {
    bytes[i] = static_cast<char>(first + static_cast<char>(i % 23));
  }
  return bytes;
}

TEST_F(OutputBufferToFile, FullPiecesInOrder) {
  static OutputBuffer buffer;  // 64 KiB: not on the stack
  const std::string small = numbered(10, 'a');
  const std::string fills = numbered(kFull, 'A');
  const std::string many = numbered(3 * kFull + 5, '0');

  ASSERT_TRUE(buffer.add(output(), small.data(), small.size()));
  EXPECT_EQ(size(), 0u) << "a small write waits";
  ASSERT_TRUE(buffer.add(output(), fills.data(), fills.size()));
  EXPECT_EQ(size(), kFull) << "one full buffer out, the rest waits";
  ASSERT_TRUE(buffer.add(output(), many.data(), many.size()));
  EXPECT_EQ(size(), 4 * kFull + 15) << "a full buffer, then the long text whole";
  EXPECT_TRUE(buffer.empty());
  ASSERT_TRUE(buffer.add(output(), small.data(), small.size()));
  ASSERT_TRUE(buffer.drain(output()));
  EXPECT_TRUE(buffer.empty());
  EXPECT_EQ(contents(), small + fills + many + small);
}

TEST(OutputBuffer, RefusedBytesAreReportedAndDropped) {
  static OutputBuffer buffer;
  ASSERT_TRUE(buffer.add(-1, "lost", 4));
  EXPECT_FALSE(buffer.drain(-1));
  EXPECT_TRUE(buffer.empty());
  EXPECT_TRUE(buffer.drain(-1)) << "nothing left to refuse";
}

}  // namespace
