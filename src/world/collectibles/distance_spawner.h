#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace TarvelonRunner {

class PlayerCharacterController;
class PlayerGameplayStatus;

/// Puts pooled objects in the runner's way as the metres go by, and takes them back once they are left behind. It
/// sits beside the PlayerGameplayStatus.
class DistanceSpawner : public engine::Component {
 public:
  /// Metres until the next try, drawn without the upper bound.
  struct Gap {
    int Pick() const;
    int min, max;
  };

  void Describe(engine::Fields& fields) override;
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

  virtual void DistanceUpdated(int distance) = 0;

 protected:
  /// Some spawners are given the runner's object in the scene, and take the runner from it when they are created.
  enum class Given { Runner, RunnerObject };

  explicit DistanceSpawner(Given given = Given::Runner) : given(given) {}

  /// Throws when the pool does not exist.
  static engine::SceneObject& Take(int poolHash);
  static bool Draw(float chance);
  /// True when the runner was far enough past the object, which is then back in its pool.
  bool FreeIfPassed(engine::Ref<engine::SceneObject>& spawned) const;
  engine::Vec2 RunnerPosition() const;
  void ListenToDistance(bool listen);

  engine::Ref<engine::SceneObject> characterGO;
  engine::Ref<PlayerCharacterController> playerCharacterController;

 private:
  const Given given;
  engine::Ref<PlayerGameplayStatus> playerGameplayStatus;
};

}  // namespace TarvelonRunner
