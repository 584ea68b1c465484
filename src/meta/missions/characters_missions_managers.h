#pragma once

#include <string>

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "meta/missions/character_mission.h"

namespace TarvelonRunner {

/// Counts the steps of the running character's own mission, and reports them when it is complete or the run ends.
class CharactersMissionsManagers : public engine::Component {
 public:
  void Describe(engine::Fields& fields) override;
  /// Takes up the mission of the character that is about to run.
  void Setup();
  /// Null before the first `Setup`.
  const CharacterMission* Current() const { return current; }
  int Progress() const { return progress; }
  bool Completed() const { return completed; }
  /// Sends the steps counted since the last report.
  void NotifyProgress();

  // Each is a step if the mission is of its type and about its obstacle or event.
  void SpecialFlyingObjectCollected() { StepIf(Is(MissionType::FLYING_OBJECT)); }
  void RunningObjectCollided() { StepIf(Is(MissionType::RUNNING_OBJECT)); }
  void SpecialCoinCollected() { StepIf(Is(MissionType::SPECIAL_COIN)); }
  void LegendaryProgress() { StepIf(Is(MissionType::LEGENDARY)); }
  void ObstacleCollided(const std::string& name) { StepIf(Is(MissionType::COLLIDE_OBSTACLE) && IsTarget(name)); }
  void ObstacleWalked(const std::string& name) { StepIf(Is(MissionType::WALK_ON_OBSTACLE) && IsTarget(name)); }
  void ObstacleAvoided(const std::string& name) { StepIf(Is(MissionType::AVOID_OBSTACLE) && IsTarget(name)); }
  void ObstacleDeactivated(const std::string& name) { StepIf(Is(MissionType::DEACTIVATE_OBSTACLE) && IsTarget(name)); }
  void CharacterAnimationEvent(const std::string& eventName) {
    StepIf(Is(MissionType::ANIMATION_EVENT) && eventName == current->AnimationEventName());
  }

  engine::Event<> completitionListeners;
  engine::Event<int> progressListenters;

 private:
  using MissionType = CharacterMissionType;

  bool Is(MissionType wanted) const { return current && current->Type() == wanted; }
  bool IsTarget(const std::string& obstacleName) const;
  void StepIf(bool counts) {
    if (counts) IncrementMission();
  }
  void IncrementMission();

  int handlerHash = 0;
  const CharacterMission* current = nullptr;
  int notifiedProgress = 0;
  int progress = 0;
  int objective = 0;
  bool completed = false;
  /// Heard at each step of a mission that has no sound of its own.
  SoundClips stepSounds;
};

}  // namespace TarvelonRunner
