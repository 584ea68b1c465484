#include "platform/services/secret_ids.h"

#include <sodium.h>

#include <stdexcept>

#include "engine/core/services.h"
#include "platform/stored_settings.h"

namespace platform {

std::string StoredSecret(const char* key) {
  StoredSettings& settings = engine::Use<StoredSettings>();
  if (settings.GetString(key).empty()) {
    if (sodium_init() < 0) throw std::runtime_error("there is no source of random numbers");
    unsigned char bits[16];
    char hex[2 * sizeof bits + 1];
    randombytes_buf(bits, sizeof bits);
    settings.SetString(key, sodium_bin2hex(hex, sizeof hex, bits, sizeof bits));
  }
  return settings.GetString(key);
}

}  // namespace platform
