// MD5 of a whole message against OpenSSL's EVP interface, which picks its
// fastest implementation for the processor.
#include <openssl/evp.h>

#include <cstdint>
#include <random>
#include <vector>

#include "cmdcode/md5.hpp"
#include "peer_comparison.hpp"

namespace cmdcode::bench {
namespace {

std::vector<unsigned char> message(std::size_t size) {
  std::mt19937 random(42);
  std::vector<unsigned char> bytes(size);
  for (auto& byte : bytes) {
    byte = static_cast<unsigned char>(random());
  }
  return bytes;
}

Body ours(std::size_t size) {
  return [size](benchmark::State& state) {
    const auto bytes = message(size);
    unsigned char digest[16];
    for (auto _ : state) {
      Md5Context context;
      md5Init(context);
      md5Update(context, bytes.data(), static_cast<std::int32_t>(bytes.size()));
      md5Final(context, digest);
      benchmark::DoNotOptimize(digest);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
  };
}

// The digest is fetched once and the context reused, as a program hashing
// many messages would: the peer pays no lookup per message.
Body openssl(std::size_t size) {
  return [size](benchmark::State& state) {
    const auto bytes = message(size);
    EVP_MD* md5 = EVP_MD_fetch(nullptr, "MD5", nullptr);
    EVP_MD_CTX* context = EVP_MD_CTX_new();
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    for (auto _ : state) {
      EVP_DigestInit_ex(context, md5, nullptr);
      EVP_DigestUpdate(context, bytes.data(), bytes.size());
      EVP_DigestFinal_ex(context, digest, &length);
      benchmark::DoNotOptimize(digest);
    }
    EVP_MD_CTX_free(context);
    EVP_MD_free(md5);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
  };
}

bool compareAt(const char* key, const char* label, std::size_t size, double goal) {
  return comparePeers(key, label, ours(size),
                      {{"openssl", "OpenSSL EVP MD5", goal, openssl(size)}});
}

const bool registered = compareAt("md5_1MiB", "MD5, 1 MiB", 1 << 20, 1.05) &&
                        compareAt("md5_1KiB", "MD5, 1 KiB", 1 << 10, 1.1) &&
                        compareAt("md5_64B", "MD5, 64 B", 64, 1.05);

}  // namespace
}  // namespace cmdcode::bench
