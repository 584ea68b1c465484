#pragma once

#include <functional>
#include <string>

#include "engine/scene/component.h"

namespace TarvelonRunner {

/// The bridge to the streaming service. The component, which sits with the managers, runs the sign-in.
class Twitch : public engine::Component {
 public:
  using OnAuthSuccess = std::function<void()>;
  using OnAuthFailed = std::function<void()>;

  void OnCreate() override;

  /// Calls exactly one of the two, once, however the sign-in ends.
  static void Authenticate(OnAuthSuccess successCallback, OnAuthFailed failCallback);
  static bool IsAuthenticated();
  static std::string GetDisplayName();
  /// The streamer's secret: never show or log it.
  static std::string GetChannelId();
  static void StartStream();
  static void StopStream();
  static bool IsStreaming();
  /// Opens the channel of the streamer of that name.
  static void ViewStream(const std::string& channel);
  static void LogOut();

  void OnWebViewClosed(const std::string& message);

 private:
  engine::Routine AwaitSignIn(OnAuthSuccess successCallback, OnAuthFailed failCallback);

  static inline engine::Ref<Twitch> instance;
  engine::TaskHandle authentication;
  bool authCancelled = false;
};

}  // namespace TarvelonRunner
