/*
 * Makes random tokens and hashes with libsodium, both written as two lowercase hex digits per
 * byte.
 */
#include "server/common/secrets.h"

#include <fmt/format.h>
#include <sodium.h>

#include <array>
#include <stdexcept>
#include <vector>

namespace server {
namespace {

void StartSodium() {
  // Initialised once, even with several threads calling; sodium_init returns 1 if it had already
  // run, hence >= 0.
  static const bool STARTED = sodium_init() >= 0;
  if (!STARTED) throw std::runtime_error("The system offers no source of random numbers.");
}

}  // namespace

std::string RandomToken(std::size_t bytes) {
  StartSodium();
  std::vector<unsigned char> token(bytes);
  randombytes_buf(token.data(), token.size());
  return fmt::format("{:02x}", fmt::join(token, ""));
}

std::string HashSecret(std::string_view secret) {
  StartSodium();
  std::array<unsigned char, crypto_generichash_BYTES> hash;
  // Without a key, equal secrets give equal text.
  crypto_generichash(hash.data(), hash.size(), reinterpret_cast<const unsigned char*>(secret.data()), secret.size(),
                     nullptr, 0);
  return fmt::format("{:02x}", fmt::join(hash, ""));
}

}  // namespace server
