#pragma once

#include "engine/core/hash.h"
#include "world/collectibles/distance_spawner.h"

namespace engine {
class RectTransform;
}

namespace TarvelonRunner {

class TerrainBuilder;
class Threat;

/// Sends one flying object at a time. Once that has been left behind, or a draw has failed, it waits a number of
/// metres drawn from its gap before it draws again.
class FlyingObjectSender : public DistanceSpawner {
 public:
  void OnCreate() override;
  void PickInstantiationDistance();

 protected:
  explicit FlyingObjectSender(Gap gap) : gap(gap) {}

  /// At each report of the distance: takes `flying` back once it has been passed; otherwise, from the instantiation
  /// distance on, draws with `chance` and hands a copy from the pool to `launch`.
  template <class Launch>
  void SendOneAtATime(int distance, engine::Ref<engine::SceneObject>& flying, int poolHash, float chance,
                      Launch launch) {
    currentDistance = distance;
    if (flying) {
      if (FreeIfPassed(flying)) PickInstantiationDistance();
    } else if (distance >= instantiationDistance) {
      if (!Draw(chance)) return PickInstantiationDistance();
      flying = &Take(poolHash);
      launch(*flying);
    }
  }

 private:
  const Gap gap;
  int currentDistance = 0;
  int instantiationDistance = 0;
};

/// Now and then sends a flying pig, one at a time.
class PigManager : public FlyingObjectSender {
 public:
  PigManager();

  void DistanceUpdated(int distance) override;

 private:
  /// The pool's key.
  static constexpr int nameHash = engine::Hash("pig");

  engine::Ref<engine::SceneObject> pig;
};

/// Sends the items of a FLYING_OBJECT mission, one at a time, and always the one that the mission needs next.
class FlyingSpecialObjectsManager : public FlyingObjectSender {
 public:
  FlyingSpecialObjectsManager();

  void DistanceUpdated(int distance) override;

 private:
  static constexpr int objectNameHash = engine::Hash("flying-special-object");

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
