/*
 * Turns the device's id into login, link and unlink requests, in one variant as a device id and in
 * the other as a custom id. Outcomes reach the owner through the callbacks given at construction.
 */
#include "online/backend/play_fab_auth_provider.h"

#include "online/backend/cloud_script.h"
#include "platform/services/secret_ids.h"

namespace TarvelonRunner {

void PlayFabAndroidAuthProvider::LoginDeviceToPlayFab() {
  BackendClient().LoginWithDeviceId(ReadDeviceId(), true, {this, loginResultCallback, loginErrorCallback});
}

void PlayFabAndroidAuthProvider::LinkDeviceToPlayFabAccount(bool forceLink) {
  BackendClient().LinkDeviceId(ReadDeviceId(), forceLink, {this, {}, linkErrorCallback});
}

void PlayFabAndroidAuthProvider::UnlinkDeviceFromPlayFabAccount(std::function<void()> callback) {
  BackendClient().UnlinkDeviceId(ReadDeviceId(), {this, Calling(callback), unlinkErrorCallback});
}

void PlayFabDesktopAuthProvider::LoginDeviceToPlayFab() {
  BackendClient().LoginWithCustomId(ReadDeviceId(), true, {this, loginResultCallback, loginErrorCallback});
}

void PlayFabDesktopAuthProvider::LinkDeviceToPlayFabAccount(bool) {
  BackendClient().LinkCustomId(ReadDeviceId(), {this, {}, linkErrorCallback});
}

void PlayFabDesktopAuthProvider::UnlinkDeviceFromPlayFabAccount(std::function<void()> callback) {
  BackendClient().UnlinkCustomId(ReadDeviceId(), {this, Calling(callback), unlinkErrorCallback});
}

// The id is read anew at each call, so a login after ForgetDeviceId does not reuse the copy held
// here. The reference points to the member, which the next call overwrites.
const std::string& PlayFabAuthProvider::ReadDeviceId() {
  return deviceId = platform::DeviceId();
}

}  // namespace TarvelonRunner
