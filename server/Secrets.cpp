/*
 * Draws bytes from getrandom for two uses: new secrets written as text, and one key for the life
 * of the process, which goes into the hash behind log names. A code thus keeps its log name until
 * the process ends.
 */
#include "server/Secrets.h"

#include <sys/random.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <stdexcept>

namespace ituma::server {
namespace {

void FillRandom(unsigned char* bytes, std::size_t count) {
  std::size_t got = 0;
  while (got < count) {
    // getrandom may give fewer bytes than asked or be interrupted, so each turn asks for the rest.
    const ssize_t n = getrandom(bytes + got, count - got, 0);
    if (n < 0) {
      if (errno == EINTR) continue;
      throw std::runtime_error("the system's random source failed");
    }
    got += static_cast<std::size_t>(n);
  }
}

std::uint64_t LogKey() {
  // Filled at the first call; if that throws, the next call tries again.
  static const std::uint64_t key = [] {
    std::uint64_t k = 0;
    FillRandom(reinterpret_cast<unsigned char*>(&k), sizeof k);
    return k;
  }();
  return key;
}

}  // namespace

std::string NewSecret() {
  std::array<unsigned char, 16> bytes{};
  FillRandom(bytes.data(), bytes.size());
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  for (unsigned char b : bytes) {
    // The high half comes first: 0xa7 becomes "a7".
    text += kDigits[b >> 4];
    text += kDigits[b & 15];
  }
  return text;
}

std::string LogName(std::string_view code) {
  // FNV-1a over the key's bytes and the code's, then mixed once more.
  std::uint64_t h = 0xcbf29ce484222325ULL;
  const auto mix = [&h](unsigned char c) {
    h ^= c;
    h *= 0x100000001b3ULL;
  };
  const std::uint64_t key = LogKey();
  for (int i = 0; i < 8; ++i) mix(static_cast<unsigned char>(key >> (8 * i)));
  for (char c : code) mix(static_cast<unsigned char>(c));
  h ^= h >> 33;
  h *= 0xff51afd7ed558ccdULL;
  h ^= h >> 33;
  char name[9];
  std::snprintf(name, sizeof name, "%08x", static_cast<unsigned>(h >> 32));
  return name;
}

}  // namespace ituma::server
