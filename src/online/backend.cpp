/*
 * Stands between the game and four clients on the same object: PlayFab, traps, adverts and the
 * social platform. Requests go straight down to a client, and outcomes come back through handlers
 * that OnEnable wires to the clients' events and that raise the facade's own events. Rewarded
 * videos and the end screen's interstitial add a second, short-lived set of handlers for each
 * show, so that just the first outcome reaches whoever asked. Those handlers are separate from the
 * lasting ones that mute and restore the sound. OnCreate must have found the clients before
 * anything else here is called.
 */
#include "online/backend.h"

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/scene/content_check.h"
#include "engine/scene/fields.h"
#include "foundation/i18n/i18n_manager.h"
#include "foundation/profile/player.h"
#include "foundation/settings/game.h"
#include "foundation/sound/audio_snapshots.h"
#include "foundation/tarvelon.h"
#include "meta/dialogs/dialogs_manager.h"
#include "online/adverts/ads_backend.h"
#include "online/backend/play_fab_backend.h"
#include "online/social/social_backend.h"
#include "online/streaming/trap_backend.h"
#include "online/streaming/twitch.h"
#include "platform/services/app_store.h"

namespace TarvelonRunner {
namespace {

constexpr float UNMUTE_TIME = 1;  // seconds

/// Empty for a hash that is no character's.
std::string HandlerOf(int handlerHash) {
  // Uses find, so that looking up an unknown hash adds nothing to the table. Callers test for the
  // empty string, except TryCharacter, which passes it on.
  const auto& characters = Tarvelon::Game()->Characters();
  const auto found = characters.find(handlerHash);
  return found == characters.end() ? "" : found->second->Handler();
}

// Two empty names are not a self-kill: ("", "") gives false and is still reported, while ("ana",
// "ana") gives true. The comparison is case-sensitive.
bool IsSelfKill(const std::string& killer, const std::string& killed) {
  return !killer.empty() && killer == killed;
}

void ShowStreamingLoginError() {
  using enum I18NBundle::CaseType;
  // Both keys read here are also listed in Validate with the "dialogs/" prefix. Change the two
  // places together, or the content check no longer covers this dialog.
  const I18NBundle& texts = Tarvelon::I18N()->Dialogs();
  Tarvelon::Dialogs()->ShowError(texts.Get("twitchLoginError", FIRST_LETTER_UPPER), texts.Get("ok", ALL_UPPER),
                                 [] { Tarvelon::Dialogs()->CloseDialog(); });
}

}  // namespace

void Backend::Describe(engine::Fields& fields) {
  fields.Require("packageId", packageId);
}

void Backend::Validate(engine::ContentCheck& check) {
  for (const char* key : {"dialogs/twitchLoginError", "dialogs/ok"}) check.Require("texts", "text", key);
}

void Backend::OnCreate() {
  // Require is called for each client, because the rest of the class uses these references without
  // testing them.
  playFabBackend = &Object().Require<PlayFabBackend>();
  trapBackend = &Object().Require<TrapBackend>();
  adBackend = &Object().Require<AdsBackend>();
  social = &Object().Require<SocialBackend>();
}

void Backend::OnEnable() {
  // A new owner for each time the component is enabled. All the handlers below are added under it,
  // so OnDisable can drop them together without naming a single event.
  wiring = std::make_unique<engine::Tracked>();
  // Args is deduced from both the event and the handler, so the two must agree exactly: an
  // Event<int> takes only a handler with one int parameter, and a mismatched pair does not
  // compile.
  const auto wire = [this]<class... Args>(engine::Event<Args...>& from, void (Backend::*handler)(Args...)) {
    from.Add(wiring.get(), [this, handler](Args... args) { (this->*handler)(args...); });
  };

  PlayFabBackend& client = *playFabBackend;
  wire(client.successfulConnectionListeners, &Backend::SuccessfulPlayFabConnection);
  wire(client.failedConnectionListeners, &Backend::FailedPlayFabConnection);
  wire(client.successfulAdRewardRequestListeners, &Backend::SuccessfulAdRewardRequest);
  wire(client.failedAdRewardRequestListeners, &Backend::FailedAdRewardRequest);
  wire(client.successfulShareRewardRequestListeners, &Backend::SuccessfulShareRewardRequest);
  wire(client.failedShareRewardRequestListeners, &Backend::FailedShareRewardRequest);
  wire(client.successfulRateRewardRequestListeners, &Backend::SuccessfulRateRewardRequest);
  wire(client.failedRateRewardRequestListeners, &Backend::FailedRateRewardRequest);
  // The client's plain "reward" is the coin box of this facade; ClaimCoinBox calls ClaimReward to
  // match.
  wire(client.successfulRewardListeners, &Backend::SuccessfulCoinBox);
  wire(client.failedRewardListeners, &Backend::FailedCoinBox);
  wire(client.successfulChestListeners, &Backend::SuccessfulChest);
  wire(client.failedChestListeners, &Backend::FailedChest);
  wire(client.successfulDailyMissionRewardListeners, &Backend::SuccessfulDailyMission);
  wire(client.failedDailyMissionRewardListeners, &Backend::FailedDailyMission);
  wire(client.successfulMysteryBoxListeners, &Backend::SuccessfulMysteryBox);
  wire(client.failedMysteryBoxListeners, &Backend::FailedMysteryBox);
  wire(client.successfulDemoCharacterListeners, &Backend::SuccessfulDemoCharacter);
  wire(client.failedDemoCharacterListeners, &Backend::FailedDemoCharacter);
  wire(client.successfulKillsListeners, &Backend::SuccessfulKills);
  wire(client.failedKillsListeners, &Backend::FailedKills);

  // These two stay wired across all shows and don't depend on RelayFirst. When a reward has
  // already ended a show for its caller, the later close must still reach Unmute, or the game
  // would stay silent.
  wire(adBackend->onRewardBasedVideoStarted, &Backend::Mute);
  wire(adBackend->onRewardBasedVideoClosed, &Backend::Unmute);

  wire(social->successfulSignInListeners, &Backend::SuccessfulSocialSignIn);
  wire(social->failedSignInListeners, &Backend::FailedSocialSignIn);
  wire(social->signOutListeners, &Backend::SocialSignOut);
}

void Backend::OnDisable() {
  // Drops the handlers wired in OnEnable. Those of RelayFirst have an owner of their own and are
  // not touched here.
  wiring.reset();
}

void Backend::Initialize() {
  // The component must be enabled first, since the outcomes of both sign-ins arrive through the
  // wired events. The two are started one after the other, and the second doesn't depend on the
  // result of the first.
  playFabBackend->AuthenticateUser();
  if (SocialBackend::SignsInAtStart()) SignInToSocial();
}

void Backend::TryCharacter(int handlerHash) {
  // The server refuses an unknown character, so the caller still gets its failure event.
  playFabBackend->TryCharacter(HandlerOf(handlerHash));
}

void Backend::UpdateSelectedCharacter(int handlerHash) {
  const std::string handler = HandlerOf(handlerHash);
  // An unknown hash is dropped silently, unlike in TryCharacter, because this report has no
  // outcome event that a caller could be waiting for. CharacterMissionProgress does the same.
  if (!handler.empty()) playFabBackend->UpdateSelectedCharacter(handler);
}

void Backend::CharacterMissionProgress(int handlerHash, int progress) {
  const std::string handler = HandlerOf(handlerHash);
  if (!handler.empty()) playFabBackend->CharacterMissionProgress(handler, progress);
}

void Backend::KilledByGodThreat(const std::string& killer, const std::string& killed) {
  // Logged before the test, so a self-kill shows up in the log although it is not sent.
  engine::LogInfo("KilledByGodThreat: killer = {}; killed = {}", killer, killed);
  if (!IsSelfKill(killer, killed)) playFabBackend->KilledByGod(killer, killed);
}

void Backend::KilledByTweet(const std::string& killer, const std::string& killed) {
  if (!IsSelfKill(killer, killed)) playFabBackend->KilledByTweet(killer, killed);
}

void Backend::NewHighScore(int highScore, const std::string& twitterHandler) {
  // A score without a handler is not sent at all.
  if (!twitterHandler.empty()) playFabBackend->NewHighScore(highScore, twitterHandler);
}

void Backend::VideoAdSeen() {
  // The time is kept on the player in UTC milliseconds, apart from the report to the server. The
  // handlers that end a show don't call this method, so the caller has to.
  Tarvelon::Player()->SetLastVideoAdSeenTime(engine::Use<engine::WallClock>().UtcMillis());
  playFabBackend->VideoAdSeen();
}

void Backend::OpenStore(const std::string& id) {
  // The market scheme opens the store app on Android. The id goes into the address as it is.
  engine::Use<platform::AppStore>().Open("market://details?id=" + id);
}

void Backend::ConnectToTwitch(Callback success, Callback failed) {
  // Shared by both steps, the sign-in and the linking, so either failure takes the busy sign away
  // before the dialog appears. The callbacks are captured by copy because they may run after
  // ConnectToTwitch has returned.
  const auto onFailure = [failed] {
    Tarvelon::Dialogs()->HideGears();
    ShowStreamingLoginError();
    if (failed) failed();
  };
  // Runs only once the linking has succeeded; a sign-in alone doesn't count as success. The test
  // is needed because calling an empty std::function throws.
  const auto linked = [success] {
    Tarvelon::Dialogs()->HideGears();
    if (success) success();
  };
  // The display name is read here, inside the callback, because it belongs to the account that has
  // just signed in.
  const auto onSuccess = [=, this] {
    playFabBackend->LinkTwitchToPlayfab(Twitch::GetDisplayName(), linked, onFailure);
  };
  // The sign goes up before the request, so that a callback made from within Authenticate would
  // still find it there to hide.
  Tarvelon::Dialogs()->ShowGears();
  Twitch::Authenticate(onSuccess, onFailure);
}

void Backend::RelayFirst(const std::vector<Outcome>& outcomes) {
  // The handlers of one show share an owner, so whichever runs first can remove them all.
  const auto show = std::make_shared<engine::Tracked>();
  for (const Outcome& outcome : outcomes) {
    // Each handler holds a copy of the shared owner, which keeps it alive after this method
    // returns, until the handlers are removed.
    outcome.source->Add(show.get(), [this, show, outcomes, outcome] {
      // Clears the whole set before the handler runs. If the reward comes first, the close that
      // follows finds no relay left, and the caller hears "seen" but not "closed" as well.
      // Clearing first also lets a listener start another show from inside its event: the new set
      // has a different owner and is not swept away with the old one.
      for (const Outcome& other : outcomes) other.source->RemoveAll(show.get());
      (this->*outcome.handler)();
    });
  }
}

void Backend::ShowVideoFor(Handler seen, Handler closed, Handler failed) {
  RelayFirst({{&adBackend->onRewardBasedVideoSeen, seen},
              {&adBackend->onRewardBasedVideoClosed, closed},
              {&adBackend->onRewardBasedVideoFailed, failed}});
  // Must stay after RelayFirst, since a failure is passed on at once and would otherwise find
  // nobody listening.
  ShowVideoAd();
}

// The four video shows play the same kind of advert and differ only in the three events they end
// in, so each part of the game hears about its own request.
void Backend::ShowAdrenalineShotVideoAd() {
  ShowVideoFor(&Backend::SeenAdrenalineShotVideo, &Backend::ClosedAdrenalineShotVideo,
               &Backend::FailedAdrenalineShotVideo);
}

void Backend::ShowChestVideoAd() {
  ShowVideoFor(&Backend::SeenChestVideo, &Backend::ClosedChestVideo, &Backend::FailedChestVideo);
}

void Backend::ShowRewardedVideoAd() {
  ShowVideoFor(&Backend::SeenRewardedVideo, &Backend::ClosedRewardedVideo, &Backend::FailedRewardedVideo);
}

void Backend::ShowDemoCharacterVideoAd() {
  ShowVideoFor(&Backend::SeenDemoCharacterVideo, &Backend::ClosedDemoCharacterVideo,
               &Backend::FailedDemoCharacterVideo);
}

void Backend::ShowEndScreenInterstitial() {
  // An interstitial has no reward, so there are two outcomes instead of three. It doesn't go
  // through Mute either, which is wired to rewarded videos only.
  RelayFirst({{&adBackend->onInterstitialClosed, &Backend::ClosedInterstitial},
              {&adBackend->onInterstitialFailed, &Backend::FailedInterstitial}});
  ShowInterstitialAd();
}

void Backend::Mute() {
  // Sound that is already off is left alone and the flag stays false. Unmute then does nothing,
  // and a player who had silenced the game doesn't get the sound back after a video.
  if (Tarvelon::Audio()->Muted()) return;
  Tarvelon::Audio()->TurnOff(0, false);
  muted = true;
}

void Backend::Unmute() {
  // The exchange reads and clears the flag in one step, so a second close without a new Mute has
  // no effect.
  if (std::exchange(muted, false)) Tarvelon::Audio()->TurnOn(UNMUTE_TIME, false);
}

// The rest only forwards.
// clang-format off
std::string Backend::GetPlayFabId() const { return playFabBackend->PlayFabId(); }
void Backend::RequestAdReward() { playFabBackend->RequestAdReward(); }
void Backend::RequestShareReward() { playFabBackend->RequestShareReward(); }
void Backend::RequestRateReward() { playFabBackend->RequestRateReward(); }
void Backend::ClaimCoinBox() { playFabBackend->ClaimReward(); }
void Backend::ClaimChest() { playFabBackend->ClaimChest(); }
void Backend::ClaimKills() { playFabBackend->ClaimTwitchKills(); }
void Backend::ClaimDailyMissionReward() { playFabBackend->ClaimDailyMissionReward(); }
void Backend::ClaimMysteryBox() { playFabBackend->BuyMisteryBox(); }
void Backend::PushGameResult(int coins, float distance) { playFabBackend->PushGameResult(coins, distance); }
void Backend::IncrementDailyMission(const std::string& id, int value) { playFabBackend->IncrementDailyMission(id, value); }
void Backend::RestartTutorials() { playFabBackend->RestartTutorials(); }
void Backend::CompleteRunningTutorial() { playFabBackend->CompleteRunningTutorial(); }
// As with ClaimCoinBox, the client's "reward" means the coin box.
void Backend::CompleteCoinBoxTutorial() { playFabBackend->CompleteRewardTutorial(); }
void Backend::CompleteChestTutorial() { playFabBackend->CompleteChestTutorial(); }
void Backend::CompleteMysteryBoxTutorial() { playFabBackend->CompleteMysteryBoxTutorial(); }
void Backend::CompleteTwitterTutorial() { playFabBackend->CompleteTwitterTutorial(); }
void Backend::RateGame() { playFabBackend->RateGame(); }
void Backend::RegisterForPushNotifications(const std::string& token, Callback successCallback, Callback errorCallback) {
  playFabBackend->RegisterForPushNotifications(token, successCallback, errorCallback);
}

bool Backend::IsVideoAdLoaded() const { return adBackend->IsRewardBasedVideoLoaded(); }
void Backend::ShowVideoAd() { adBackend->ShowRewardBasedVideo(); }
bool Backend::IsInterstitialLoaded() const { return adBackend->IsInterstitialLoaded(); }
void Backend::ShowInterstitialAd() { adBackend->ShowInterstitial(); }

bool Backend::IsSocialSignedIn() const { return social->IsSignedIn(); }
void Backend::SignInToSocial() { social->SignIn(); }
void Backend::SignOutToSocial() { social->SignOut(); }
void Backend::ShowAchievementsUI() { social->ShowAchievementsUI(); }
void Backend::ShowScoreUI(const std::string& id) { social->ShowScoreUI(id); }
void Backend::SubmitScore(int value, const std::string& id) { social->SubmitScore(value, id); }
void Backend::IncrementAchievement(const std::string& id, double value) { social->IncrementAchievement(id, value); }
void Backend::DispatchAchievement(const std::string& id) { social->DispatchAchievement(id); }

Threat* Backend::PullThreat() { return trapBackend->PullThreat(); }
// clang-format on

}  // namespace TarvelonRunner
