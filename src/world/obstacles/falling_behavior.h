#pragma once

#include <vector>

#include "engine/scene/bound_event.h"
#include "engine/scene/layers.h"
#include "foundation/sound/sound.h"

namespace engine {
class Body;
}

namespace TarvelonRunner {

class ObstacleController;

/// Drops its obstacle from the sky, slanting towards the runner, until one of its triggers meets the floor.
class FallingBehavior : public engine::Component {
 public:
  void Describe(engine::Fields& fields) override;
  void Validate(engine::ContentCheck& check) override;
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnTriggerEnter(engine::Collider& other) override;

  /// Degrees above the horizon.
  float FallingAngle() const { return fallingAngle; }

  engine::BoundEvent OnLanding;

 private:
  void SetCrashed(bool value);
  void LieAlongGround();

  float fallingAngle = 60;
  bool solidOnGround = false;
  bool rotate = false;
  float cameraLandingTrauma = 0;
  /// Switched at the landing, and the other way round while it falls.
  std::vector<engine::Ref<engine::Component>> componentsToEnable;
  std::vector<engine::Ref<engine::Component>> componentsToDisable;
  SoundClip landingClip;
  engine::MixerGroup landingClipOutput;

  engine::Ref<ObstacleController> obstacleController;
  engine::Ref<engine::Body> body;
  engine::Layer originalLayer, floorLayer, solidObstacleLayer;
  bool crashed = false;
};

}  // namespace TarvelonRunner
