#pragma once

#include <optional>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/layers.h"

namespace engine {
class ParticleSystem;
}  // namespace engine

namespace TarvelonRunner {

/// Now and then plants one silhouette close to the camera, where the ground ahead is level enough for it to hide
/// nothing.
class ForegroundController : public engine::Component {
 public:
  void Describe(engine::Fields& fields) override;
  void OnStart() override;
  void OnEnable() override;
  void OnDisable() override;

  void Pause() { paused = true; }
  void Play() { paused = false; }

 private:
  void Step();
  void EmitAhead();
  /// The height of the lowest ground below that offset from the followed object.
  std::optional<float> Probe(engine::Vec2 offset) const;

  engine::Ref<engine::Transform> followObject;
  engine::Ref<engine::ParticleSystem> particles;
  /// The range of the countdown, which falls by the distance of each step times its duration.
  float minDist = 5;
  float maxDist = 10;

  float distance = 0;
  float lastDistance = 0;
  engine::LayerMask groundLayer = 0;
  bool paused = false;
};

}  // namespace TarvelonRunner
