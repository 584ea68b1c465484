#pragma once

#include <string>

#include "engine/core/event.h"
#include "engine/scene/component.h"

namespace TarvelonRunner {

/// The client of the games platform. While the player is not signed in nothing is shown, reported or kept for later.
class SocialBackend : public engine::Component {
 public:
  /// False after a failed sign-in or a sign-out, until the player signs in again.
  static bool SignsInAtStart();

  bool IsSignedIn() const { return signedIn; }
  /// Raises no event when the player is signed in already.
  void SignIn();
  void SignOut();

  void ShowAchievementsUI();
  void ShowScoreUI(const std::string& id);
  /// By the whole part of `value`.
  void IncrementAchievement(const std::string& id, double value);
  void DispatchAchievement(const std::string& id);
  void RevealAchievement(const std::string& id);
  void SubmitScore(int value, const std::string& id);

  engine::Event<> successfulSignInListeners, failedSignInListeners, signOutListeners;

 private:
  void SetSignedIn(bool value);

  bool signedIn = false;
};

}  // namespace TarvelonRunner
