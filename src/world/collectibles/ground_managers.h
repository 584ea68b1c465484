#pragma once

#include <optional>
#include <vector>

#include "engine/physics/physics.h"
#include "meta/missions/character_mission.h"
#include "world/collectibles/distance_spawner.h"

namespace TarvelonRunner {

/// Puts a mission's objects on the ground, just beyond the right edge of the screen.
class GroundMissionSpawner : public DistanceSpawner {
 public:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

  void DistanceUpdated(int distance) override = 0;
  /// Takes the run's mission, and follows the distance only in a run whose mission is of this spawner's type.
  void RaceStarted();
  /// Counts from the last threshold, not from the runner.
  void PickInstantiationDistance();

 protected:
  explicit GroundMissionSpawner(CharacterMissionType type) : DistanceSpawner(Given::RunnerObject), type(type) {}

  /// What lies on top at `offset` world units past the place for spawning.
  std::optional<engine::Hit> ProbeAhead(float offset, engine::LayerMask layers) const;

  /// Null before the race.
  const CharacterMission* mission = nullptr;
  int instantiationDistance = 0;

 private:
  const CharacterMissionType type;
};

/// Sends the figures of a RUNNING_OBJECT mission, alone or in a crowd, slowly enough for the runner to catch up.
class RunningObjectsManager : public GroundMissionSpawner {
 public:
  RunningObjectsManager() : GroundMissionSpawner(CharacterMissionType::RUNNING_OBJECT) {}
  void DistanceUpdated(int distance) override;

 private:
  void Spawn();

  std::vector<engine::Ref<engine::SceneObject>> specialObjects;
};

/// Stands the dispatcher of a LEGENDARY mission on flat, free ground.
class LegendaryDispatchersManager : public GroundMissionSpawner {
 public:
  LegendaryDispatchersManager() : GroundMissionSpawner(CharacterMissionType::LEGENDARY) {}
  void DistanceUpdated(int distance) override;
  void PickReallyCloseInstantiationDistance();

 private:
  void Spawn();

  engine::Ref<engine::SceneObject> dispatcher;
};

}  // namespace TarvelonRunner
