#pragma once

#include <string>

#include "engine/core/event.h"

namespace platform {

/// Stands in for a streaming service, without the video: an account is a display name and a secret channel id, both
/// kept on the device, and a channel is its page on our own server.
class StreamingAccount {
 public:
  /// Opens the sign-in sheet, which ends in `SignIn` or `CancelSignIn`.
  void BeginSignIn();
  bool IsSigningIn() const { return signingIn; }
  /// False, and the sheet stays, when that is no name.
  bool SignIn(std::string_view name);
  void CancelSignIn();
  void LogOut();

  bool IsAuthenticated() const { return !DisplayName().empty(); }
  std::string DisplayName() const;
  std::string ChannelId() const;

  /// The address at which viewers find that streamer, or the list of all live channels for an empty name.
  static std::string ChannelUrl(std::string_view streamer);
  /// The name without the spaces around it; empty when it cannot name a channel.
  static std::string_view Tidy(std::string_view name);

  bool isStreaming = false;
  engine::Event<> signInOpened;
  engine::Event<> signInCancelled;
  /// Makes the sign-in end at once, as if cancelled.
  bool fails = false;

 private:
  bool signingIn = false;
};

}  // namespace platform
