/*
 * Draws random ids as hexadecimal text and keeps them in the stored settings, so that later calls
 * read back the same one. The device id takes the same path, but signs of an earlier id that is
 * gone first leave a notice for the player.
 */
#include "platform/services/secret_ids.h"

#include <sodium.h>

#include <stdexcept>
#include <vector>

#include "engine/core/services.h"
#include "platform/stored_settings.h"

namespace platform {
namespace {

constexpr const char* DEVICE_ID_KEY = "deviceId";

}  // namespace

std::string RandomHex(std::size_t bytes) {
  if (sodium_init() < 0) throw std::runtime_error("there is no source of random numbers");
  std::vector<unsigned char> bits(bytes);
  // Two digits a byte and the closing zero that libsodium writes: 16 bytes need 33 characters, and
  // 32 remain once it is dropped.
  std::string hex(2 * bytes + 1, '\0');
  randombytes_buf(bits.data(), bits.size());
  sodium_bin2hex(hex.data(), hex.size(), bits.data(), bits.size());
  hex.pop_back();
  return hex;
}

std::string StoredSecret(const char* key) {
  StoredSettings& settings = engine::Use<StoredSettings>();
  if (settings.GetString(key).empty()) settings.SetString(key, RandomHex(16));
  return settings.GetString(key);
}

std::string DeviceId() {
  StoredSettings& settings = engine::Use<StoredSettings>();
  // Has to come before `StoredSecret`, which fills the empty key and so hides the loss. On a first
  // use the key is neither present nor lost, and no notice is stored.
  if (settings.GetString(DEVICE_ID_KEY).empty() && (settings.Has(DEVICE_ID_KEY) || settings.WasLost(DEVICE_ID_KEY))) {
    settings.SetInt(ACCOUNT_LOST_NOTICE_KEY, 1);
  }
  return StoredSecret(DEVICE_ID_KEY);
}

void ForgetDeviceId() {
  StoredSettings& settings = engine::Use<StoredSettings>();
  settings.SetInt(ACCOUNT_LOST_NOTICE_KEY, 1);
  settings.Delete(DEVICE_ID_KEY);
}

}  // namespace platform
