/*
 * Wraps the platform's streaming account in static calls, with one component instance to run the
 * sign-in as a routine. Authenticate starts AwaitSignIn, which polls the account every frame and
 * then picks a callback; a cancelled sign-in reaches it through the authCancelled flag. OnCreate
 * must have set the instance before Authenticate is called.
 */
#include "online/streaming/twitch.h"

#include "engine/core/log.h"
#include "engine/core/services.h"
#include "platform/device.h"
#include "platform/services/streaming_account.h"

namespace TarvelonRunner {
namespace {

platform::StreamingAccount& Account() {
  return engine::Use<platform::StreamingAccount>();
}

}  // namespace

void Twitch::OnCreate() {
  instance = this;
  Account().signInCancelled.Add(this, [this] { OnWebViewClosed(""); });
}

void Twitch::Authenticate(OnAuthSuccess successCallback, OnAuthFailed failCallback) {
  // Cleared first, or an earlier cancellation would make this attempt fail too.
  instance->authCancelled = false;
  instance->authentication = instance->StartRoutine(instance->AwaitSignIn(successCallback, failCallback));
  Account().BeginSignIn();
}

engine::Routine Twitch::AwaitSignIn(OnAuthSuccess successCallback, OnAuthFailed failCallback) {
  do {
    // Waiting comes before testing, because Authenticate starts this routine ahead of BeginSignIn
    // and the account may not be signing in yet.
    co_await engine::NextFrame{};
  } while (Account().IsSigningIn() && !authCancelled);
  const auto& callback = !authCancelled && IsAuthenticated() ? successCallback : failCallback;
  if (callback) callback();
}

void Twitch::OnWebViewClosed(const std::string&) {
  // A cancellation that arrives when no sign-in is running changes nothing.
  if (!authentication.IsRunning()) return;
  authCancelled = true;
  authentication = {};
}

bool Twitch::IsAuthenticated() {
  return Account().IsAuthenticated();
}

std::string Twitch::GetDisplayName() {
  return Account().DisplayName();
}

std::string Twitch::GetChannelId() {
  return Account().ChannelId();
}

void Twitch::StartStream() {
  engine::LogInfo("StartStream");
  Account().isStreaming = true;
}

void Twitch::StopStream() {
  engine::LogInfo("StopStream");
  Account().isStreaming = false;
}

bool Twitch::IsStreaming() {
  return Account().isStreaming;
}

void Twitch::ViewStream(const std::string& channel) {
  engine::LogInfo("ViewStream {}", channel);
  const std::string url = platform::StreamingAccount::ChannelUrl(channel);
  if (!engine::Use<platform::Device>().openUrl(url)) engine::LogWarning("No browser would open {}", url);
}

void Twitch::LogOut() {
  Account().LogOut();
}

}  // namespace TarvelonRunner
