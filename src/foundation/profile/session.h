#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/hash.h"
#include "engine/scene/component.h"
#include "foundation/settings/terrain_info.h"

namespace TarvelonRunner {

class PlayerCharacterController;

/// What belongs to the running app and to the current run, and outlives the play scene's reloads.
class Session : public engine::Component {
 public:
  enum class GameMode { NONE, RUNNER, CHALLENGE, GOD };

  // The keys of `ctaTexts`.
  static constexpr int REWARD_HS = engine::Hash("rHs");
  static constexpr int REWARD_MIN = engine::Hash("rMin");
  static constexpr int MYSTERY_BOX_COST = engine::Hash("mbCost");
  static constexpr int MYSTERY_BOX_COINS_NEEDED = engine::Hash("mbCoinsNeeded");
  static constexpr int COINS_COLLECTED_LAST_RUN = engine::Hash("coinsCollected");
  static constexpr int RANDOM_LOCKED_CHARACTER_HANDLER = engine::Hash("rlcHanlder");
  static constexpr int RANDOM_LOCKED_CHARACTER_NAME = engine::Hash("rlcName");
  static constexpr int SHARE_HASHTAG = engine::Hash("sHashtag");
  static constexpr int MISSION_NAME = engine::Hash("mName");
  static constexpr int CHARACTER_MISSION_HANDLER = engine::Hash("cmHandler");
  static constexpr int CHARACTER_MISSION_PROGRESS = engine::Hash("cmProgress");
  static constexpr int CHARACTER_MISSION_OBJECTIVE = engine::Hash("cmObjetive");
  static constexpr int CHARACTER_MISSION_AVAILABLE_HANLDER = engine::Hash("cmAvailableHandler");
  static constexpr int TRY_CHARACTER_HANDLER = engine::Hash("tcHandler");
  static constexpr int TRY_CHARACTER_TIME = engine::Hash("tcTime");

  void Describe(engine::Fields& fields) override;
  void OnStart() override;

  void StartRace();
  /// Also called when no race runs.
  void EndRace();
  int RaceCounts() const { return raceCounts; }
  void PushGameResult(int coins, int score);
  int LastScore() const { return lastScore; }

  GameMode CurrentGameMode() const { return currentGameMode; }
  /// Entering and leaving CHALLENGE starts and stops the stream.
  void SetCurrentGameMode(GameMode mode);
  /// How often the app has been launched, this time included.
  int Count();

  /// Null before the first `NewEnvironment`.
  const TerrainEnvironment* Environment() const { return environment ? &*environment : nullptr; }
  /// A random one, never the same twice in a row.
  const TerrainEnvironment& NewEnvironment();

  // These refresh the values that the menu's prompts show.
  void RefreshLockedCharactersLists();
  void RefreshCurrentDailyMission();
  void RefreshCharacterMissionsCtaTexts();
  void RefreshRandomLockedCharacter();
  void RefreshRandomTryCharacter();
  void RefreshRemainingTimeForReward();
  void RefreshCoinsNeededToMysteryBox();
  void RefreshShareHashtag();

  /// As they were at the refresh before the last.
  bool DailyMissionWasCompleted() const { return previousDailyMission.completed; }
  int DailyMissionPreviousProgress() const { return previousDailyMission.progress; }
  bool ThereIsUnfinishedMissionCharacter() const { return unfinishedMissionCharacterHandlerHash != -1; }
  int UnfinishedMissionCharacterHandlerHash() const { return unfinishedMissionCharacterHandlerHash; }
  /// The character that is offered for a trial.
  int DemoCharacterHandlerHash() const { return demoCharacterHandlerHash; }

  /// Only this class writes these two.
  std::map<int, std::string> ctaTexts;
  bool isRunning = false;

  // Notes that the objects of a run leave for one another and for the flow.
  bool isFlying = false;
  bool caveLoaded = false;
  bool isChestCollected = false;
  bool mustGiveShareReward = false;
  bool mustGiveRateReward = false;
  std::string killerChunkName;
  std::string killerObstacle;
  std::vector<std::string> instantiatedChunksNames;
  engine::Ref<PlayerCharacterController> characterController;

  bool lowSpecsDevice = false;
  bool supportsGyroscope = false;

  engine::Event<> raceStartedListeners;
  engine::Event<> raceEndedListeners;

 private:
  struct DailyMissionState {
    bool completed = false;
    int progress = 0;
  };

  int raceCounts = 0;
  int lastScore = 0;
  GameMode currentGameMode = GameMode::NONE;
  int count = -1;
  int environmentIndex = -1;
  std::optional<TerrainEnvironment> environment;

  DailyMissionState dailyMission, previousDailyMission;
  int unfinishedMissionCharacterHandlerHash = -1;
  int demoCharacterHandlerHash = 0;
  std::vector<int> locked;
  std::map<int, std::vector<int>> lockedByKind;
};

}  // namespace TarvelonRunner
