#pragma once

#include <string>

namespace platform {

/// 128 random bits in hexadecimal, drawn on first use and kept in the stored settings under `key`. Never log one.
std::string StoredSecret(const char* key);

/// What opens this device's account.
inline std::string DeviceId() {
  return StoredSecret("deviceId");
}

}  // namespace platform
