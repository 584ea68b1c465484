/*
 * Stands between the game and the games platform. The signedIn flag gates every call that shows or
 * reports something, and it changes only in SetSignedIn, which also stores it for SignsInAtStart
 * to read at a later launch. The outcome of signing in or out reaches the game through events.
 */
#include "online/social/social_backend.h"

#include "engine/core/log.h"
#include "engine/core/services.h"
#include "platform/services/games_platform.h"
#include "platform/stored_settings.h"

namespace TarvelonRunner {
namespace {

constexpr const char* PROMPTED_KEY = "SocialPrompted";
// Progress, in percent.
constexpr double UNLOCKED = 100;
constexpr double REVEALED = 0;

platform::GamesPlatform& Platform() {
  return engine::Use<platform::GamesPlatform>();
}

}  // namespace

bool SocialBackend::SignsInAtStart() {
  // With nothing stored yet the answer is true, so a first launch counts as willing.
  return engine::Use<platform::StoredSettings>().GetInt(PROMPTED_KEY, 1) == 1;
}

void SocialBackend::SetSignedIn(bool value) {
  signedIn = value;
  engine::Use<platform::StoredSettings>().SetInt(PROMPTED_KEY, value ? 1 : 0);
}

void SocialBackend::SignIn() {
  if (Platform().IsAuthenticated()) return;
  Platform().Authenticate(*this, [this](bool success) {
    engine::LogInfo("SOCIAL: Authenticate {}", success ? "succed" : "failed");
    // Of two attempts that overlap, one may fail after the other has signed in.
    SetSignedIn(Platform().IsAuthenticated());
    (signedIn ? successfulSignInListeners : failedSignInListeners).Raise();
  });
}

void SocialBackend::SignOut() {
  // Without a signed-in player the stored choice stays as it was, and no event is raised.
  if (!Platform().IsAuthenticated()) return;
  Platform().SignOut();
  // Comes before the event, so that listeners already find IsSignedIn() false.
  SetSignedIn(false);
  signOutListeners.Raise();
}

void SocialBackend::ShowAchievementsUI() {
  if (signedIn) Platform().ShowAchievementsUI();
}

void SocialBackend::ShowScoreUI(const std::string& id) {
  if (signedIn && !id.empty()) Platform().ShowLeaderboardUI(id);
}

void SocialBackend::IncrementAchievement(const std::string& id, double value) {
  // The cast cuts off the fraction: 2.9 adds 2, and 0.9 adds 0.
  if (signedIn) Platform().IncrementAchievement(id, static_cast<int>(value));
}

void SocialBackend::DispatchAchievement(const std::string& id) {
  if (signedIn) Platform().ReportProgress(id, UNLOCKED);
}

void SocialBackend::RevealAchievement(const std::string& id) {
  if (signedIn) Platform().ReportProgress(id, REVEALED);
}

void SocialBackend::SubmitScore(int value, const std::string& id) {
  if (signedIn) Platform().ReportScore(value, id);
}

}  // namespace TarvelonRunner
