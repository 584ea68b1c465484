#pragma once

#include <string_view>

#include "engine/scene/component.h"
#include "engine/scene/layers.h"
#include "foundation/sound/sound.h"

namespace engine {
class Body;
class SkeletonRenderer;
}  // namespace engine

namespace TarvelonRunner {

/// What a mission lets the runner drop on an obstacle in passing, such as a water balloon on a campfire.
class ObstacleDeactivatorController : public engine::Component {
 public:
  void Describe(engine::Fields& fields) override;
  void OnCreate() override;
  void OnEnable() override;
  void OnTriggerEnter(engine::Collider& other) override;

  /// Starts its fall from there.
  void Setup(float x, float y, std::string_view skinName);

 private:
  engine::Ref<engine::SkeletonRenderer> skeletonAnimation;
  engine::Ref<engine::Body> body;
  engine::LayerMask landingLayers = 0;
  /// Heard as it is let go.
  SoundClip dropClip;
};

}  // namespace TarvelonRunner
