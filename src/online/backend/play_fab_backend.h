#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "online/backend/play_fab_auth_agent.h"
#include "online/backend/unsent_runs.h"

namespace TarvelonRunner {

class Backend;

/// The client of the back end, which only the facade calls. It makes the connection that every start needs, a login
/// and then five sets of data (play_fab_backend.cpp), and wraps every server script (play_fab_backend_scripts.cpp).
class PlayFabBackend : public engine::Component {
 public:
  enum class TitleIDS { DEV, PRODUCTION };
  friend constexpr std::string_view EnumNames(TitleIDS) { return "DEV PRODUCTION"; }
  using Callback = std::function<void()>;
  /// With the reward in coins.
  using RewardEvent = engine::Event<int>;
  /// With a message.
  using FailureEvent = engine::Event<const std::string&>;

  static constexpr const char* TWEET_COINS_CURRENCY_KEY = "TC";
  static constexpr const char* HIGH_SCORE_KEY = "HighScore";
  static constexpr const char* REWARD_PREVIOUS_CLAIM_TIMESTAMP_KEY = "RewardPreviousClaimTimestamp";
  static constexpr const char* PLAYER_WAIT_TIME_UNTIL_NEXT_REWARD_KEY = "TimeUntilNextReward";

  void Describe(engine::Fields& fields) override;
  void Validate(engine::ContentCheck& check) override;
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

  /// Starts a connection attempt. Every stage that fails raises the failure event.
  void AuthenticateUser();
  engine::Event<> successfulConnectionListeners, failedConnectionListeners;
  /// One pair for each set of start-up data: it has been applied, or it could not be got or used.
  engine::Event<> successfulTitleDataListeners, failedTitleDataListeners;
  engine::Event<> successfulStoreListeners, failedCatalogListeners;
  engine::Event<> successfulPlayerReadOnlyListeners, failedPlayerReadOnlyListeners;
  engine::Event<> successfulPlayerStatisticsListeners, failedPlayerStatisticsListeners;
  engine::Event<> successfulPlayerInventoryListeners, failedPlayerInventoryListeners;
  /// Empty until a connection has completed.
  std::string PlayFabId() const { return initialized ? authAgent->PlayFabId() : ""; }
  PlayFabAuthAgent& AuthAgent() const { return *authAgent; }
  void LinkTwitchToPlayfab(const std::string& twitchHandle, Callback success, Callback failed);

  // Claims. A failed one leaves the profile as it was.
  void RequestAdReward();
  void RequestShareReward();
  void RequestRateReward();
  void ClaimReward();
  void ClaimChest();
  void ClaimKills();
  void ClaimTwitchKills();
  void ClaimDailyMissionReward();
  void BuyMisteryBox();
  void TryCharacter(const std::string& handler);

  RewardEvent successfulAdRewardRequestListeners, successfulShareRewardRequestListeners,
      successfulRateRewardRequestListeners, successfulRewardListeners, successfulChestListeners,
      successfulKillsListeners, successfulDailyMissionRewardListeners;
  /// The character's hash and the new balance, both for the listeners to apply.
  engine::Event<int, int> successfulMysteryBoxListeners;
  /// The character's hash and the trial's end.
  engine::Event<int, std::int64_t> successfulDemoCharacterListeners;
  FailureEvent failedAdRewardRequestListeners, failedShareRewardRequestListeners, failedRateRewardRequestListeners,
      failedRewardListeners, failedChestListeners, failedKillsListeners, failedDailyMissionRewardListeners,
      failedMysteryBoxListeners, failedDemoCharacterListeners;

  // Reports, whose errors are only logged.
  void PushGameResult(int tweetCoinsCollected, float distanceTraveled);
  void KilledByGod(const std::string& killerTwitchHandler, const std::string& killedTwitchHandler);
  void KilledByTweet(const std::string& killerTwitterHandler, const std::string& killedTwitterHandler);
  void NewHighScore(int highScore, const std::string& twitterHandler);
  void IncrementDailyMission(const std::string& id, int value);
  void CharacterMissionProgress(const std::string& characterHandler, int progress);
  void UpdateSelectedCharacter(const std::string& handler);
  void RestartTutorials() { Run("OnTutorialsRestarted"); }
  void CompleteRunningTutorial() { Run("OnRunningTutorialCompleted"); }
  void CompleteRewardTutorial() { Run("OnRewardTutorialCompleted"); }
  void CompleteChestTutorial() { Run("OnChestTutorialCompleted"); }
  void CompleteMysteryBoxTutorial() { Run("OnMysteryBoxTutorialCompleted"); }
  void CompleteTwitterTutorial() { Run("OnTwitterTutorialCompleted"); }
  void VideoAdSeen() { Run("OnVideoAdWatched"); }
  void RateGame() { Run("OnGameRatedOnPlayStore"); }

  void RegisterForPushNotifications(const std::string& token, Callback success, Callback error);
  void DisablePushNotifications(Callback success, Callback failure);

 private:
  /// One of the five sets of start-up data.
  struct Stage {
    engine::Event<>& successfulListeners;
    engine::Event<>& failedListeners;
    /// The stage's own flag below. Never cleared: a retry completes as soon as the stages that had failed have
    /// succeeded.
    bool& success;
  };
  /// Throws a ContentError for an answer that cannot be used, and gives false to leave the stage pending.
  using StageHandler = bool (PlayFabBackend::*)(const engine::Json&);
  /// Reads a script's result, throwing a ContentError if something is missing, and gives what then applies it.
  using ClaimReader = std::function<Callback(const engine::Json& result)>;

  std::array<Stage*, 5> Stages() { return {&titleData, &store, &playerReadOnly, &playerStatistics, &playerInventory}; }
  engine::Routine WaitForConnectivity();
  void StopWaitingForConnectivity();
  void NetworkConnectivityChanged(bool isConnected);
  void AuthCompleted();
  void AuthFailed(const platform::ServiceError& error);

  platform::Reply StageReply(Stage& stage, const char* name, StageHandler apply,
                             std::function<void(const platform::ServiceError&)> logError);
  void GetTitleData();
  void GetCatalogItems();
  void GetPlayerReadOnlyData();
  void GetPlayerStatistics();
  void GetPlayerInventory();
  bool ApplyTitleData(const engine::Json& answer);
  bool ApplyCatalog(const engine::Json& answer);
  bool ApplyReadOnlyData(const engine::Json& answer);
  bool ApplyStatistics(const engine::Json& answer);
  bool ApplyInventory(const engine::Json& answer);
  void ShowBuildNotSupported();
  void PullStoreAndPlayerDataSucceed();
  void PullDataSucceed();
  void NotifySuccessfulConnection();
  void NotifyFailedConnection();

  /// `onResult` gets what the script returned, which is null when it refused.
  void Run(const char* script, engine::Json args = {}, std::function<void(const engine::Json&)> onResult = {});
  void Claim(const char* script, engine::Json args, FailureEvent& failed, const char* message, ClaimReader read);
  void ClaimCoins(const char* script, const char* rewardKey, RewardEvent& succeeded, FailureEvent& failed,
                  const char* message);
  /// Each kept run of this login's account that is not on its way already. Those of another account are dropped.
  void SendUnsentRuns();
  void SendRun(UnsentRuns::Run& run);
  /// Any answer says the server is back. A run is not sent while another is played: its answer would set the balance
  /// without that run's coins.
  void ServerAnswered();
  void ReportKill(const char* service, const char* script, const std::string& killer, const char* killedKey,
                  const std::string& killed);

  TitleIDS titleId = TitleIDS::PRODUCTION;
  std::vector<std::string> titleIDStrings;

  std::unique_ptr<PlayFabAuthAgent> authAgent;
  engine::Ref<Backend> backend;
  bool titleDataSuccess = false;
  bool storeSuccess = false;
  bool playerReadOnlySuccess = false;
  bool playerStatisticsSuccess = false;
  bool playerInventorySuccess = false;
  Stage titleData{successfulTitleDataListeners, failedTitleDataListeners, titleDataSuccess};
  Stage store{successfulStoreListeners, failedCatalogListeners, storeSuccess};
  Stage playerReadOnly{successfulPlayerReadOnlyListeners, failedPlayerReadOnlyListeners, playerReadOnlySuccess};
  Stage playerStatistics{successfulPlayerStatisticsListeners, failedPlayerStatisticsListeners, playerStatisticsSuccess};
  Stage playerInventory{successfulPlayerInventoryListeners, failedPlayerInventoryListeners, playerInventorySuccess};
  bool initialized = false;
  /// What chests have paid since the last run was reported.
  int chestCoins = 0;
  std::unique_ptr<UnsentRuns> unsentRuns;
};

}  // namespace TarvelonRunner
