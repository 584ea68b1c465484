#pragma once

#include <cstddef>
#include <string>

namespace platform {

/// Stored while the player is still to be told that a damaged id cost them their account.
inline constexpr const char* ACCOUNT_LOST_NOTICE_KEY = "accountLostNotice";
/// Set while an id that opened the player's account was found damaged and dropped, until a login tells whether the
/// account behind it is out of reach.
inline constexpr const char* ACCOUNT_IN_DOUBT_KEY = "accountInDoubt";

/// That many random bytes, in hexadecimal.
std::string RandomHex(std::size_t bytes);

/// 128 random bits in hexadecimal, drawn on first use and kept in the stored settings under `key`. Never log one.
std::string StoredSecret(const char* key);

/// What opens this device's account. One drawn anew for a damaged one opens a new account, whatever the server says of
/// it first, so the player is told that the old one is lost.
std::string DeviceId();
/// For a device id that the server refuses outright: the next use draws a new one.
void ForgetDeviceId();

}  // namespace platform
