// A fuzz target run over saved inputs where there is no libFuzzer to run it
// (the Windows build): each file of each folder named is given to the
// target once, in the order of the names, so that a run is the same every
// time. A failed check aborts as it does under libFuzzer; the input named
// last on standard output is the one that failed.
//
//   keys_fuzz_replay fuzz/corpus/keys_fuzz
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

bool readWhole(const std::filesystem::path& path, std::vector<char>& bytes) {
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  if (error) {
    return false;
  }
  bytes.resize(static_cast<std::size_t>(size));
  std::ifstream file(path, std::ios::binary);
  file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return file.is_open() && file.gcount() == static_cast<std::streamsize>(bytes.size());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fputs("usage: replay FOLDER...\n", stderr);
    return 2;
  }
  std::size_t count = 0;
  for (int i = 1; i < argc; ++i) {
    std::vector<std::filesystem::path> inputs;
    std::error_code error;
    for (std::filesystem::directory_iterator entry(argv[i], error), end; !error && entry != end;
         entry.increment(error)) {
      if (entry->is_regular_file()) {
        inputs.push_back(entry->path());
      }
    }
    if (error) {
      std::fprintf(stderr, "%s: %s\n", argv[i], error.message().c_str());
      return 2;
    }
    std::sort(inputs.begin(), inputs.end());
    for (const std::filesystem::path& input : inputs) {
      std::vector<char> bytes;
      if (!readWhole(input, bytes)) {
        std::fprintf(stderr, "%s: cannot be read\n", input.string().c_str());
        return 2;
      }
      std::printf("%s\n", input.string().c_str());
      std::fflush(stdout);
      LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
      ++count;
    }
  }
  // A run over nothing would pass whatever the target does.
  if (count == 0) {
    std::fputs("no inputs\n", stderr);
    return 1;
  }
  std::printf("%s inputs\n", std::to_string(count).c_str());
  return 0;
}
