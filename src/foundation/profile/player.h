#pragma once

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "foundation/profile/daily_mission.h"

namespace TarvelonRunner {

class Backend;
class Character;

struct InventoryItem {
  std::string itemId;
  /// Set for a timed trial.
  std::optional<std::int64_t> expiration;
};

/// The signed-in player's profile, in memory. The back end holds the real one: whoever changes something that must
/// last also sends it there. Instants are UTC milliseconds.
class Player : public engine::Component {
 public:
  static constexpr int NO_CHARACTER = -1;

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

  /// Null until the inventory has arrived.
  const Character* CurrentCharacter() const { return currentCharacter; }
  /// A hash that the roster lacks gives the default character.
  void SetCurrentCharacter(int handlerHash, bool updateBackend);
  int SavedCharacterHandlerHash() const { return savedCharacterHandlerHash; }
  void SetSavedCharacterHandler(int handlerHash) { savedCharacterHandlerHash = handlerHash; }
  /// The last character that was unlocked for a trial.
  int DemoCharacterHandlerHash() const { return demoCharacterHandlerHash; }
  bool IsTryingACharacter() const { return isTryingACharacter; }

  const std::vector<int>& UnlockedCharactersHandlersHashes() const { return unlocked; }
  bool IsCharacterUnlocked(int handlerHash) const;
  /// With an expiration it is a trial, which ends by itself.
  void UnlockCharacter(int handlerHash, std::optional<std::int64_t> expirationDate, bool notify);
  void LockCharacter(int handlerHash);
  void SetAvailableCharactersFromInventory(const std::vector<InventoryItem>& inventory, bool notify);

  int TweetCoins() const { return tweetCoins; }
  void SetTweetCoins(int balance);
  /// The balance with `amount` more, which stops at the largest that an int holds.
  void AddTweetCoins(int amount);
  int HighScore() const { return highScore; }
  int RunsCount() const { return runsCount; }
  int AccumulatedScore() const { return accumulatedScore; }
  void SetStatistics(int newHighScore, int newRunsCount, int newAccumulatedScore);
  void NewRunResult(int score);

  bool RunningTutorialDone() const { return runningTutorialDone; }
  void SetRunningTutorialDone(bool done);
  bool CoinBoxTutorialDone() const { return coinBoxTutorialDone; }
  void SetCoinBoxTutorialDone(bool done) { coinBoxTutorialDone = done; }
  bool ChestTutorialDone() const { return chestTutorialDone; }
  void SetChestTutorialDone(bool done) { chestTutorialDone = done; }
  bool MysteryBoxTutorialDone() const { return mysteryBoxTutorialDone; }
  void SetMysteryBoxTutorialDone(bool done) { mysteryBoxTutorialDone = done; }
  bool TwitterTutorialDone() const { return twitterTutorialDone; }
  void SetTwitterTutorialDone(bool done) { twitterTutorialDone = done; }

  /// When the next coin box is due.
  std::int64_t NextRewardTime() const { return nextRewardTime; }
  void SetNextRewardTime(std::int64_t time) { nextRewardTime = time; }
  std::int64_t LastVideoAdSeenTime() const { return lastVideoAdSeenTime; }
  void SetLastVideoAdSeenTime(std::int64_t time) { lastVideoAdSeenTime = time; }
  bool GameRated() const { return gameRated; }
  void SetGameRated(bool rated) { gameRated = rated; }
  int KillsCount() const { return killsCount; }
  void SetKillsCount(int count) { killsCount = count; }
  const std::vector<std::string>& KillsList() const { return killsList; }
  void SetKillsList(std::vector<std::string> names) { killsList = std::move(names); }

  /// Of the type "" before the login, and on a day without one.
  DailyMission& CurrentDailyMission() { return currentDailyMission; }
  void SetCurrentDailyMission(DailyMission mission) { currentDailyMission = std::move(mission); }
  int DailyMissionProgress() const { return dailyMissionProgress; }
  /// A mission's progress reads from nothing, whatever the server says.
  void SetCurrentDailyMissionProgress(int progress) { dailyMissionProgress = std::max(0, progress); }

  int GetCharacterMissionProgress(int characterHandlerHash) const;
  void SetCharacterMissionProgress(int characterHandlerHash, int progress);
  int IncrementCharacterMissionProgress(int characterHandlerHash);
  /// A random owned character, other than the current one, whose mission is open; else NO_CHARACTER.
  int GetUnfinishMissionCharacterHandler() const;

  /// (handle hash)
  engine::Event<int> unlockedCharacterListeners, lockedCharacterListeners;
  /// (change, new value)
  engine::Event<int, int> updatedTweetCoins, updatedHighScore;
  engine::Event<const Character&> characterChangedListeners;

 private:
  void MysteryBoxUnlocked(int handlerHash, int balance);
  void CharacterDemoStarted(int handlerHash, std::int64_t expirationDate);

  engine::Ref<Backend> backend;
  const Character* currentCharacter = nullptr;
  int savedCharacterHandlerHash = 0;
  int demoCharacterHandlerHash = 0;
  bool isTryingACharacter = false;
  std::vector<int> unlocked;
  /// The pending end of each trial, by handle hash.
  std::map<int, engine::TaskHandle> locks;

  int tweetCoins = 0;
  int highScore = 0;
  int runsCount = 0;
  int accumulatedScore = 0;
  bool runningTutorialDone = false;
  bool coinBoxTutorialDone = false;
  bool chestTutorialDone = false;
  bool mysteryBoxTutorialDone = false;
  bool twitterTutorialDone = false;
  std::int64_t nextRewardTime = 0;
  std::int64_t lastVideoAdSeenTime = 0;
  bool gameRated = false;
  int killsCount = 0;
  std::vector<std::string> killsList;
  DailyMission currentDailyMission;
  int dailyMissionProgress = 0;
  std::map<int, int> characterMissionProgress;
};

}  // namespace TarvelonRunner
