#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/event.h"
#include "engine/scene/component.h"

namespace TarvelonRunner {

class AdsBackend;
class PlayFabBackend;
class SocialBackend;
class Threat;
class TrapBackend;

/// The one door to the online services. It forwards each request to the client that serves it, all of which sit on its
/// object, and raises the outcome as an event of its own. An empty name or id stands for none.
class Backend : public engine::Component {
 public:
  using Callback = std::function<void()>;

  void Describe(engine::Fields& fields) override;
  void Validate(engine::ContentCheck& check) override;
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

  /// Logs in and pulls the start-up data, and signs in to the games platform unless the player has declined.
  void Initialize();
  bool IsConnected() const { return true; }
  void NetworkConnectivityChanged(bool isConnected) { networkConnectiviyListeners.Raise(isConnected); }
  /// Empty until the connection has completed.
  std::string GetPlayFabId() const;

  engine::Event<> successfulPlayFabConnectionListeners, failedPlayFabConnectionListeners;
  engine::Event<bool> networkConnectiviyListeners;

  // Claims. Each ends in one event of its pair, in a later frame; the number is the reward in coins.
  void RequestAdReward();
  void RequestShareReward();
  void RequestRateReward();
  void ClaimCoinBox();
  /// The coins of the run that is not reported yet stay on top of the new balance.
  void ClaimChest();
  void ClaimKills();
  void ClaimDailyMissionReward();
  void ClaimMysteryBox();
  void TryCharacter(int handlerHash);

  engine::Event<int> successfulAdRewardRequestListeners, successfulShareRewardRequestListeners,
      successfulRateRewardRequestListeners, successfulCoinBoxListeners, successfulChestListeners,
      successfulKillsListeners, successfulDailyMissionListeners;
  /// The hash of the character that was won, and the new balance.
  engine::Event<int, int> successfulMysteryBoxListeners;
  /// The hash of the character on trial, and the instant at which the trial ends.
  engine::Event<int, std::int64_t> successfulDemoListeners;
  engine::Event<> failedAdRewardRequestListeners, failedShareRewardRequestListeners, failedRateRewardRequestListeners,
      failedCoinBoxListeners, failedChestListeners, failedKillsListeners, failedDailyMissionListeners,
      failedMysteryBoxListeners, failedDemoListeners;

  // Reports, whose outcome nobody awaits.
  /// `tweetCoinsCollected` is all that the balance has gained since the run began. A chest's reward, which the server
  /// has paid already, is taken out of it here.
  void PushGameResult(int tweetCoinsCollected, float distanceTraveled);
  /// Neither reports a player who died by a threat of their own.
  void KilledByGodThreat(const std::string& killerTwitchHandler, const std::string& killedTwitchHandler);
  void KilledByTweet(const std::string& killerTwitterHandler, const std::string& killedTwitterHandler);
  void NewHighScore(int highScore, const std::string& twitterHandler);
  void UpdateSelectedCharacter(int handlerHash);
  void IncrementDailyMission(const std::string& id, int value);
  /// `progress` is the increase since the last report.
  void CharacterMissionProgress(int handlerHash, int progress);
  void RegisterForPushNotifications(const std::string& token, Callback successCallback, Callback errorCallback);
  void RestartTutorials();
  void CompleteRunningTutorial();
  void CompleteCoinBoxTutorial();
  void CompleteChestTutorial();
  void CompleteMysteryBoxTutorial();
  void CompleteTwitterTutorial();
  void VideoAdSeen();
  void RateGame();

  /// Opens the store's page of this game, or of another app. The game goes to the background meanwhile.
  void OpenStore() { OpenStore(packageId); }
  void OpenStore(const std::string& id);

  // Adverts. Each show ends in one event of its own group. Subscribe first: one that is not loaded fails inside the
  // call.
  bool IsVideoAdLoaded() const;
  void ShowVideoAd();
  void ShowAdrenalineShotVideoAd();
  void ShowChestVideoAd();
  void ShowRewardedVideoAd();
  void ShowDemoCharacterVideoAd();
  bool IsInterstitialLoaded() const;
  void ShowInterstitialAd();
  void ShowEndScreenInterstitial();

  engine::Event<> seenAdrenalineShotVideoListeners, closedAdrenalineShotVideoListeners,
      failedAdrenalineShotVideoListeners;
  engine::Event<> seenChestVideoListeners, closedChestVideoListeners, failedChestVideoListeners;
  engine::Event<> seenRewardedVideoListeners, closedRewardedVideoListeners, failedRewardedVideoListeners;
  engine::Event<> seenDemoCharacterVideoListeners, closedDemoCharacterVideoListeners, failedDemoCharacterVideoListeners;
  engine::Event<> closedInterstitialListeners, failedInterstitialListeners;

  // The games platform, which does nothing for a player who is not signed in.
  bool IsSocialSignedIn() const;
  void SignInToSocial();
  void SignOutToSocial();
  void ShowAchievementsUI();
  void ShowScoreUI(const std::string& id);
  void SubmitScore(int value, const std::string& id);
  void IncrementAchievement(const std::string& id, double value);
  void DispatchAchievement(const std::string& id);

  engine::Event<> successfulSocialSignInListeners, failedSocialSignInListeners, socialSignOutListeners;
  /// Never raised.
  engine::Event<> twitterSuccessfulConnectionListeners, twitterFailedConnectionListeners, twitterDisconnectionListeners;

  /// Signs in to the streaming service and links the name to the account, behind the busy sign. A failure shows its
  /// dialog and then calls `failed`. Either callback may be empty.
  void ConnectToTwitch(Callback success, Callback failed = {});
  /// The oldest threat that a viewer has sent, or null.
  Threat* PullThreat();
  engine::Ref<TrapBackend> GetThreatBackend() const { return trapBackend; }

 private:
  using Handler = void (Backend::*)();
  /// An event of the advert client, and the facade's handler that ends a show when it comes first.
  struct Outcome {
    engine::Event<>* source;
    Handler handler;
  };

  // What the clients report, raised again as the facade's own events. A failure's text is dropped here.
  void SuccessfulPlayFabConnection() { successfulPlayFabConnectionListeners.Raise(); }
  void FailedPlayFabConnection() { failedPlayFabConnectionListeners.Raise(); }
  void SuccessfulAdRewardRequest(int reward) { successfulAdRewardRequestListeners.Raise(reward); }
  void FailedAdRewardRequest(const std::string&) { failedAdRewardRequestListeners.Raise(); }
  void SuccessfulShareRewardRequest(int reward) { successfulShareRewardRequestListeners.Raise(reward); }
  void FailedShareRewardRequest(const std::string&) { failedShareRewardRequestListeners.Raise(); }
  void SuccessfulRateRewardRequest(int reward) { successfulRateRewardRequestListeners.Raise(reward); }
  void FailedRateRewardRequest(const std::string&) { failedRateRewardRequestListeners.Raise(); }
  void SuccessfulCoinBox(int reward) { successfulCoinBoxListeners.Raise(reward); }
  void FailedCoinBox(const std::string&) { failedCoinBoxListeners.Raise(); }
  void SuccessfulChest(int reward) { successfulChestListeners.Raise(reward); }
  void FailedChest(const std::string&) { failedChestListeners.Raise(); }
  void SuccessfulDailyMission(int reward) { successfulDailyMissionListeners.Raise(reward); }
  void FailedDailyMission(const std::string&) { failedDailyMissionListeners.Raise(); }
  void SuccessfulMysteryBox(int handlerHash, int tweetCoins) {
    successfulMysteryBoxListeners.Raise(handlerHash, tweetCoins);
  }
  void FailedMysteryBox(const std::string&) { failedMysteryBoxListeners.Raise(); }
  void SuccessfulDemoCharacter(int handlerHash, std::int64_t expiration) {
    successfulDemoListeners.Raise(handlerHash, expiration);
  }
  void FailedDemoCharacter(const std::string&) { failedDemoListeners.Raise(); }
  void SuccessfulKills(int reward) { successfulKillsListeners.Raise(reward); }
  void FailedKills(const std::string&) { failedKillsListeners.Raise(); }
  void SuccessfulSocialSignIn() { successfulSocialSignInListeners.Raise(); }
  void FailedSocialSignIn() { failedSocialSignInListeners.Raise(); }
  void SocialSignOut() { socialSignOutListeners.Raise(); }

  // The ends of a show, for the one who asked for it.
  void SeenAdrenalineShotVideo() { seenAdrenalineShotVideoListeners.Raise(); }
  void ClosedAdrenalineShotVideo() { closedAdrenalineShotVideoListeners.Raise(); }
  void FailedAdrenalineShotVideo() { failedAdrenalineShotVideoListeners.Raise(); }
  void SeenChestVideo() { seenChestVideoListeners.Raise(); }
  void ClosedChestVideo() { closedChestVideoListeners.Raise(); }
  void FailedChestVideo() { failedChestVideoListeners.Raise(); }
  void SeenRewardedVideo() { seenRewardedVideoListeners.Raise(); }
  void ClosedRewardedVideo() { closedRewardedVideoListeners.Raise(); }
  void FailedRewardedVideo() { failedRewardedVideoListeners.Raise(); }
  void SeenDemoCharacterVideo() { seenDemoCharacterVideoListeners.Raise(); }
  void ClosedDemoCharacterVideo() { closedDemoCharacterVideoListeners.Raise(); }
  void FailedDemoCharacterVideo() { failedDemoCharacterVideoListeners.Raise(); }
  void ClosedInterstitial() { closedInterstitialListeners.Raise(); }
  void FailedInterstitial() { failedInterstitialListeners.Raise(); }

  void RelayFirst(const std::vector<Outcome>& outcomes);
  void ShowVideoFor(Handler seen, Handler closed, Handler failed);
  void Mute();
  void Unmute();

  std::string packageId;

  engine::Ref<PlayFabBackend> playFabBackend;
  engine::Ref<TrapBackend> trapBackend;
  engine::Ref<AdsBackend> adBackend;
  engine::Ref<SocialBackend> social;
  /// Owns the handlers on the clients' events, which go with it.
  std::unique_ptr<engine::Tracked> wiring;
  /// Whether it was a video that turned the sound off.
  bool muted = false;
};

}  // namespace TarvelonRunner
