#pragma once

#include <string>

#include "engine/core/event.h"
#include "foundation/profile/player_watcher.h"

namespace TarvelonRunner {

class CharacterMovementState;
class PlayerCharacterBodyState;

/// Counts the player's progress in the daily mission, and reports it to the back end, which decides when it is done.
class DailyMissionManager : public PlayerWatcher {
 public:
  static constexpr const char* NONE = "";
  // These three are not counted on the device.
  static constexpr const char* ANTISOCIAL = "antisocial";
  static constexpr const char* SHOW_OFF = "showOff";
  static constexpr const char* SMOKE_ON_THE_WATER = "smokeWater";
  static constexpr const char* GO_GO_GO = "goGoGo";
  static constexpr const char* BE_A_HERO = "beHero";
  static constexpr const char* IM_ON_FIRE = "imOnFire";
  static constexpr const char* HARD_TO_KILL = "hardKill";
  static constexpr const char* SELFLESS = "selfless";
  static constexpr const char* BETTER_TOGHETER = "togheter";
  static constexpr const char* BRISKEL_GREEDY = "sGreedy";
  static constexpr const char* CANT_STOP = "cantStop";
  static constexpr const char* GREEDY_EVEN_DEAD = "greedyDead";
  static constexpr const char* I_FEEL_GOOD = "feelGood";

  /// Starts counting again from the progress that the back end has confirmed.
  void Initialize(int progress);
  /// Whether the mission has a counter in the run.
  bool IsGameplayMission() const { return isGameplayMission; }
  /// False for good once the deadline has passed.
  bool MissionActive() const { return missionActive; }
  void RefreshTime();

  void UpdateDistance(int distance);
  /// A run starts.
  void Play();
  /// A revive was paid for with a video.
  void AdrenalineShot();
  /// A run ends.
  void SubmitProgress();
  void IncrementDailyMission(const std::string& id, int increment);

  // The back end's answer to an increment.
  void MissionAccomplished(bool accomplished);
  void UpdateProgress(int newValue);

  engine::Event<> missionAccomplishmentListeners;
  engine::Event<int> progressListeners;
  /// Kept up to date by the runner.
  CharacterMovementState* characterMovementState = nullptr;
  PlayerCharacterBodyState* characterBodyState = nullptr;

 private:
  void CoinChanged(int deltaCoins, int totalCoins) override;
  void UnlockCharacter(int handlerHash) override;

  bool IsOpen() const;
  bool IsOneOf(std::initializer_list<std::string_view> ids) const;
  void Count(int amount, bool announce);
  void ReportCount();

  int lastDistance = 0;
  int value = 0;
  bool missionActive = true;
  bool isGameplayMission = false;
  bool waitingForServerResponse = false;
};

}  // namespace TarvelonRunner
