// The MD5 digest of files, printed as md5sum prints it:
//
//   $ ./md5_file notes.txt
//   9e107d9d372bb6826bd81d3542a419d6  notes.txt
//
// A file is fed to the digest in blocks, so that one of any size is read with
// a fixed amount of memory: md5Init once, md5Update for every block, md5Final
// at the end.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <span>

#include "cmdcode/cmdcode.hpp"

using namespace cmdcode;

namespace {

// The digest of the file called `name`; none, with errno telling why, when
// it cannot be read.
std::optional<Md5Digest> digestFile(const char* name) {
  std::FILE* file = std::fopen(name, "rb");  // "b": the bytes as they are
  if (file == nullptr) {
    return std::nullopt;
  }
  Md5Context context;
  md5Init(context);
  unsigned char block[64 * 1024];
  std::size_t got;
  while ((got = std::fread(block, 1, sizeof block, file)) > 0) {
    md5Update(context, std::span(block, got));
  }
  const bool failed = std::ferror(file) != 0;
  const int readError = errno;
  std::fclose(file);
  if (failed) {
    errno = readError;
    return std::nullopt;
  }
  return md5Final(context);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: md5_file FILE...\n");
    return 2;
  }
  int status = 0;
  for (int i = 1; i < argc; ++i) {
    const std::optional<Md5Digest> digest = digestFile(argv[i]);
    if (!digest) {
      // Go on with the other files, as md5sum does, and fail at the end.
      std::fprintf(stderr, "md5_file: %s: %s\n", argv[i], std::strerror(errno));
      status = 1;
      continue;
    }
    // hexText: 32 lowercase hexadecimal digits, as md5sum shows a digest.
    console.write(hexText(*digest)).write("  ").write(argv[i]).write(newline);
  }
  return status;
}
