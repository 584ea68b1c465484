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

/// What both providers have: the callbacks that get their outcomes, and the device's id.
class PlayFabAuthProvider : public IPlayFabAuthProvider {
 public:
  using ResultCallback = std::function<void(const engine::Json&)>;
  using ErrorCallback = std::function<void(const platform::ServiceError&)>;

  PlayFabAuthProvider(ResultCallback loginResultCallback, ErrorCallback loginErrorCallback,
                      ErrorCallback linkErrorCallback, ErrorCallback unlinkErrorCallback)
      : loginResultCallback(std::move(loginResultCallback)),
        loginErrorCallback(std::move(loginErrorCallback)),
        linkErrorCallback(std::move(linkErrorCallback)),
        unlinkErrorCallback(std::move(unlinkErrorCallback)) {}

 protected:
  const std::string& ReadDeviceId();

  ResultCallback loginResultCallback;
  ErrorCallback loginErrorCallback;
  ErrorCallback linkErrorCallback;
  ErrorCallback unlinkErrorCallback;
  std::string deviceId;
};

/// Logs in with the device's id. The first login creates the account.
class PlayFabAndroidAuthProvider : public PlayFabAuthProvider {
 public:
  using PlayFabAuthProvider::PlayFabAuthProvider;

  void LoginDeviceToPlayFab() override;
  void LinkDeviceToPlayFabAccount(bool forceLink) override;
  void UnlinkDeviceFromPlayFabAccount(std::function<void()> callback) override;
};

/// For development: the device's id serves as a custom id, which opens an account apart from the device's own.
class PlayFabDesktopAuthProvider : public PlayFabAuthProvider {
 public:
  using PlayFabAuthProvider::PlayFabAuthProvider;

  void LoginDeviceToPlayFab() override;
  /// A custom id cannot be taken from another account, even by force.
  void LinkDeviceToPlayFabAccount(bool forceLink) override;
  void UnlinkDeviceFromPlayFabAccount(std::function<void()> callback) override;
};

}  // namespace TarvelonRunner
