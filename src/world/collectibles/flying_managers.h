#pragma once

#include "engine/core/hash.h"
#include "world/collectibles/distance_spawner.h"

namespace engine {
class RectTransform;
}

namespace TarvelonRunner {

class TerrainBuilder;
class Threat;

/// Now and then sends a flying pig, one at a time.
class PigManager : public DistanceSpawner {
 public:
  void OnCreate() override;
  void DistanceUpdated(int distance) override;
  void PickInstantiationDistance();

 private:
  /// The pool's key.
  static constexpr int nameHash = engine::Hash("pig");

  int currentDistance = 0;
  int instantiationDistance = 0;
  engine::Ref<engine::SceneObject> pig;
};

/// Sends the items of a FLYING_OBJECT mission, one at a time, and always the one that the mission needs next.
class FlyingSpecialObjectsManager : public DistanceSpawner {
 public:
  void OnCreate() override;
  void DistanceUpdated(int distance) override;
  void PickInstantiationDistance();

 private:
  static constexpr int objectNameHash = engine::Hash("flying-special-object");

  int currentDistance = 0;
  int instantiationDistance = 0;
  engine::Ref<engine::SceneObject> specialObject;
};

/// Sends a flying chest shortly after a threat. That grows likelier with each threat since the last chest was caught.
class FlyingChestManager : public DistanceSpawner {
 public:
  /// The stored setting that counts those threats.
  static constexpr const char* THREATS_COUNT_KEY = "threatsCount";

  FlyingChestManager() : DistanceSpawner(Given::RunnerObject) {}

  void Describe(engine::Fields& fields) override;
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

  void ThreatActivated(Threat& threat);
  void DistanceUpdated(int distance) override;

 private:
  static constexpr int chestNameHash = engine::Hash("flying-chest");

  engine::Ref<engine::RectTransform> collectChestPosition;
  bool mustInstantiate = false;

  engine::Ref<TerrainBuilder> terrainBuilder;
  int currentDistance = 0;
  int chestInstantiationDistance = 0;
  engine::Ref<engine::SceneObject> chest;
};

}  // namespace TarvelonRunner
