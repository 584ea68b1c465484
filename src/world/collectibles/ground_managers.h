#pragma once

#include <optional>
#include <vector>

#include "engine/physics/physics.h"
#include "world/collectibles/distance_spawner.h"

namespace TarvelonRunner {

class CharacterMission;

/// Puts a mission's objects on the ground, just beyond the right edge of the screen.
class GroundMissionSpawner : public DistanceSpawner {
 public:
  GroundMissionSpawner() : DistanceSpawner(Given::RunnerObject) {}

  void OnCreate() override;

  void DistanceUpdated(int distance) override = 0;
  /// At each report: when the race starts, the mission of a character that a prompt has just put on is not set up yet.
  void TakeUpMission();
  /// Counts from the last threshold, not from the runner.
  void PickInstantiationDistance();

 protected:
  /// What lies on top at `offset` world units past the place for spawning.
  std::optional<engine::Hit> ProbeAhead(float offset, engine::LayerMask layers) const;

  /// Null before the race.
  const CharacterMission* mission = nullptr;
  int instantiationDistance = 0;
};

/// Sends the figures of a RUNNING_OBJECT mission, alone or in a crowd, slowly enough for the runner to catch up.
class RunningObjectsManager : public GroundMissionSpawner {
 public:
  void DistanceUpdated(int distance) override;

 private:
  void Spawn();

  std::vector<engine::Ref<engine::SceneObject>> specialObjects;
};

/// Stands the dispatcher of a LEGENDARY mission on flat, free ground.
class LegendaryDispatchersManager : public GroundMissionSpawner {
 public:
  void DistanceUpdated(int distance) override;
  void PickReallyCloseInstantiationDistance();

 private:
  void Spawn();

  engine::Ref<engine::SceneObject> dispatcher;
};

}  // namespace TarvelonRunner
