#pragma once

#include <functional>
#include <string>

#include "platform/services/server_session.h"

namespace TarvelonRunner {

/// A login that is bound to the device.
class IPlayFabAuthProvider : public engine::Tracked {
 public:
  virtual void LoginDeviceToPlayFab() = 0;
  virtual void LinkDeviceToPlayFabAccount(bool forceLink) = 0;
  virtual void UnlinkDeviceFromPlayFabAccount(std::function<void()> callback) = 0;
};

/// Logs in with the device's id. The first login creates the account.
class PlayFabAndroidAuthProvider : public IPlayFabAuthProvider {
 public:
  using ResultCallback = std::function<void(const engine::Json&)>;
  using ErrorCallback = std::function<void(const platform::ServiceError&)>;

  PlayFabAndroidAuthProvider(ResultCallback loginResultCallback, ErrorCallback loginErrorCallback,
                             ErrorCallback linkErrorCallback, ErrorCallback unlinkErrorCallback)
      : loginResultCallback(std::move(loginResultCallback)),
        loginErrorCallback(std::move(loginErrorCallback)),
        linkErrorCallback(std::move(linkErrorCallback)),
        unlinkErrorCallback(std::move(unlinkErrorCallback)) {}

  void LoginDeviceToPlayFab() override;
  void LinkDeviceToPlayFabAccount(bool forceLink) override;
  void UnlinkDeviceFromPlayFabAccount(std::function<void()> callback) override;

 private:
  const std::string& ReadDeviceId();

  ResultCallback loginResultCallback;
  ErrorCallback loginErrorCallback;
  ErrorCallback linkErrorCallback;
  ErrorCallback unlinkErrorCallback;
  std::string deviceId;
};

}  // namespace TarvelonRunner
