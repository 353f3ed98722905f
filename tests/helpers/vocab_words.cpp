// Writes COUNT pseudo-random words of 3 to 16 lower-case letters, one a
// line, the same for the same SEED: a large vocabulary for cmdcode-vocab.
//   vocab_words COUNT [SEED]
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

// splitmix64: small, and the same everywhere.
std::uint64_t nextRandom(std::uint64_t& state) {
  std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fputs("usage: vocab_words COUNT [SEED]\n", stderr);
    return 2;
  }
  const long count = std::atol(argv[1]);
  std::uint64_t state = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1;
  char word[18];
  for (long i = 0; i < count; ++i) {
    std::uint64_t bits = nextRandom(state);
    const int length = 3 + static_cast<int>(bits % 14);
    bits /= 14;
    for (int p = 0; p < length; ++p) {
      if (bits < 26) {
        bits = nextRandom(state);
      }
      word[p] = static_cast<char>('a' + bits % 26);
      bits /= 26;
    }
    word[length] = '\n';
    std::fwrite(word, 1, static_cast<std::size_t>(length) + 1, stdout);
  }
  return std::fflush(stdout) == 0 ? 0 : 1;
}
